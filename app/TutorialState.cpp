/*
 * Listens for Forward between enter and exit and answers it by going straight to play, so the
 * event means nothing to this state while it is not active.
 */
#include "app/TutorialState.h"

#include "app/AllStates.h"
#include "app/EventManager.h"
#include "app/StateExits.h"
#include "app/PlayGameState.h"

TutorialState::TutorialState(GameState* _parentStateGroup) : GameState(GameStateID::Tutorial, _parentStateGroup) {}

void TutorialState::enter() {
    EventManager::StartListening(VelkorEvent::Forward, this, &TutorialState::onForward);
    GameState::enter();
}

void TutorialState::exit() {
    EventManager::StopListening(VelkorEvent::Forward, this, &TutorialState::onForward);
    GameState::exit();
}

void TutorialState::onForward() { goToStateNow(AllStates::playGameState); }
