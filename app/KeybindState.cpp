/*
 * Handles back only while this state is active, and answers it by leaving for the options state.
 * The handler is in place before the base raises enterStateEvent and gone before it raises
 * exitStateEvent.
 */
#include "app/KeybindState.h"

#include "app/AllStates.h"
#include "app/EventManager.h"
#include "app/StateExits.h"
#include "app/OptionsState.h"

KeybindState::KeybindState(GameState* _parentStateGroup) : GameState(GameStateID::KeybindState, _parentStateGroup) {}

void KeybindState::enter() {
    EventManager::StartListening(VelkorEvent::Back, this, &KeybindState::onBack);
    GameState::enter();
}

void KeybindState::exit() {
    EventManager::StopListening(VelkorEvent::Back, this, &KeybindState::onBack);
    GameState::exit();
}

void KeybindState::onBack() { tweenOutThenGoTo(GameStateID::KeybindState, AllStates::optionsState); }
