/*
 * Turns a state id into text for messages such as the error in GameState::goToState.
 */
#include "app/GameStateID.h"

std::string gameStateName(GameStateID _id) {
    switch (_id) {
    case GameStateID::PreGame: return "PreGame";
    case GameStateID::Options: return "Options";
    case GameStateID::KeybindState: return "KeybindState";
    case GameStateID::Tutorial: return "Tutorial";
    case GameStateID::Play: return "Play";
    case GameStateID::Pause: return "Pause";
    case GameStateID::Resuming: return "Resuming";
    case GameStateID::PostGame: return "PostGame";
    case GameStateID::EndGameWait: return "EndGameWait";
    case GameStateID::AnyMenuState: return "AnyMenuState";
    case GameStateID::AnyGameState: return "AnyGameState";
    case GameStateID::DevOptions: return "DevOptions";
    }
    // Reached by numbers without an enumerator, which the fixed underlying type allows: 12 gives
    // "12".
    return std::to_string(static_cast<int>(_id));
}
