#include "app/DevOptionsState.h"

#include "app/AllStates.h"
#include "app/EventManager.h"
#include "app/StateExits.h"
#include "app/PreGameState.h"

DevOptionsState::DevOptionsState(GameState* _parentStateGroup) : GameState(GameStateID::DevOptions, _parentStateGroup) {}

void DevOptionsState::enter() {
    EventManager::StartListening(VelkorEvent::Back, this, &DevOptionsState::onBack);
    GameState::enter();
}

void DevOptionsState::exit() {
    EventManager::StopListening(VelkorEvent::Back, this, &DevOptionsState::onBack);
    GameState::exit();
}

void DevOptionsState::onBack() { tweenOutThenGoTo(GameStateID::DevOptions, AllStates::preGameState); }
