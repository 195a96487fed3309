#include "app/KeybindState.h"

KeybindState::KeybindState(GameState* _parentStateGroup) : GameState(GameStateID::KeybindState, _parentStateGroup) {}

void KeybindState::enter() {
    GameState::enter();
}

void KeybindState::exit() {
    GameState::exit();
}
