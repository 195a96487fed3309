/*
 * Leaves the running match in two ways. A back request or the app being suspended leads to the
 * pause state through the same handler, while a player's death goes to the end-game wait state.
 */
#include "app/PlayGameState.h"

#include "app/AllStates.h"
#include "app/AppSuspension.h"
#include "app/EndGameWaitState.h"
#include "app/EventManager.h"
#include "app/PauseGameState.h"
#include "app/StateExits.h"
#include "app/StateLinks.h"

PlayGameState::PlayGameState(GameState* _parentStateGroup) : GameState(GameStateID::Play, _parentStateGroup) {}

void PlayGameState::enter() {
    EventManager::StartListening(VelkorEvent::Back, this, &PlayGameState::onBack);
    EventManager::StartListening(VelkorEvent::PlayerDeath, this, &PlayGameState::onPlayerDeath);
    // Keeps a single subscription even if enter runs twice without an exit, as when goToState
    // targets the state that is already active.
    AppSuspension::suspendingAppEvent.remove(this, &PlayGameState::onBack);
    AppSuspension::suspendingAppEvent.add(this, &PlayGameState::onBack);
    GameState::enter();
}

void PlayGameState::exit() {
    AppSuspension::suspendingAppEvent.remove(this, &PlayGameState::onBack);
    EventManager::StopListening(VelkorEvent::Back, this, &PlayGameState::onBack);
    EventManager::StopListening(VelkorEvent::PlayerDeath, this, &PlayGameState::onPlayerDeath);
    GameState::exit();
}

void PlayGameState::onBack() {
    if (ignoreAppSuspension) {
        return;
    }
    tweenOutThenGoTo(GameStateID::Play, AllStates::pauseGameState);
}

void PlayGameState::onPlayerDeath() {
    // The slam-in screen is started before the state changes, and the change follows at once, with
    // no tween-out.
    statelinks::run(statelinks::Action::playSlamInScreen);
    goToStateNow(AllStates::endGameWaitState);
}
