/*
 * Offers two ways out of the pause: back leads to the resuming state, and the PreGame event leads
 * to the pre-game state. Both handlers live from enter to exit.
 */
#include "app/PauseGameState.h"

#include "app/AllStates.h"
#include "app/EventManager.h"
#include "app/StateExits.h"
#include "app/PreGameState.h"
#include "app/ResumingGameState.h"

PauseGameState::PauseGameState(GameState* _parentStateGroup) : GameState(GameStateID::Pause, _parentStateGroup) {}

void PauseGameState::enter() {
    EventManager::StartListening(VelkorEvent::Back, this, &PauseGameState::onBack);
    EventManager::StartListening(VelkorEvent::PreGame, this, &PauseGameState::onPreGame);
    GameState::enter();
}

void PauseGameState::exit() {
    EventManager::StopListening(VelkorEvent::Back, this, &PauseGameState::onBack);
    EventManager::StopListening(VelkorEvent::PreGame, this, &PauseGameState::onPreGame);
    GameState::exit();
}

// Does not go straight to play; ResumingGameState runs its delay first and then enters the play
// state.
void PauseGameState::onBack() { tweenOutThenGoTo(GameStateID::Pause, AllStates::resumingGameState); }

void PauseGameState::onPreGame() { tweenOutThenGoTo(GameStateID::Pause, AllStates::preGameState); }
