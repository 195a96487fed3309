#include "app/PauseGameState.h"

PauseGameState::PauseGameState(GameState* _parentStateGroup) : GameState(GameStateID::Pause, _parentStateGroup) {}

void PauseGameState::enter() {
    GameState::enter();
}

void PauseGameState::exit() {
    GameState::exit();
}
