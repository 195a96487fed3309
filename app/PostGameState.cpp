/*
 * Sends the player on from the post-game state, to the pre-game state on back or into a new match
 * on play. Entering it also drives LogoDisplayer, which subscribes to the enterStateEvent that the
 * base raises.
 */
#include "app/PostGameState.h"

#include "app/AllStates.h"
#include "app/EventManager.h"
#include "app/StateExits.h"
#include "app/PlayGameState.h"
#include "app/PreGameState.h"

PostGameState::PostGameState(GameState* _parentStateGroup) : GameState(GameStateID::PostGame, _parentStateGroup) {}

void PostGameState::enter() {
    EventManager::StartListening(VelkorEvent::Back, this, &PostGameState::onBack);
    EventManager::StartListening(VelkorEvent::Play, this, &PostGameState::onPlay);
    GameState::enter();
}

void PostGameState::exit() {
    // Must mirror enter: PreGameState listens to Back and Play as well, and a leftover handler
    // would react there too.
    EventManager::StopListening(VelkorEvent::Back, this, &PostGameState::onBack);
    EventManager::StopListening(VelkorEvent::Play, this, &PostGameState::onPlay);
    GameState::exit();
}

void PostGameState::onBack() { tweenOutThenGoTo(GameStateID::PostGame, AllStates::preGameState, true); }

void PostGameState::onPlay() { tweenOutThenGoTo(GameStateID::PostGame, AllStates::playGameState, true); }
