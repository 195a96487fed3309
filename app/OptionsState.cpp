/*
 * Listens for back and key-binding requests while the options state is active and turns each into
 * a move to another state, passing its own id as the one being left.
 */
#include "app/OptionsState.h"

#include "app/AllStates.h"
#include "app/EventManager.h"
#include "app/StateExits.h"
#include "app/KeybindState.h"
#include "app/PreGameState.h"

OptionsState::OptionsState(GameState* _parentStateGroup) : GameState(GameStateID::Options, _parentStateGroup) {}

void OptionsState::enter() {
    EventManager::StartListening(VelkorEvent::Back, this, &OptionsState::onBack);
    EventManager::StartListening(VelkorEvent::Keybinding, this, &OptionsState::onKeybinding);
    GameState::enter();
}

void OptionsState::exit() {
    // Back is also heard by the other screens, so a handler left behind would answer their back
    // requests too.
    EventManager::StopListening(VelkorEvent::Back, this, &OptionsState::onBack);
    EventManager::StopListening(VelkorEvent::Keybinding, this, &OptionsState::onKeybinding);
    GameState::exit();
}

void OptionsState::onBack() { tweenOutThenGoTo(GameStateID::Options, AllStates::preGameState); }

void OptionsState::onKeybinding() { tweenOutThenGoTo(GameStateID::Options, AllStates::keybindState); }
