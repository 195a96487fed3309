#include "app/OptionsState.h"

OptionsState::OptionsState(GameState* _parentStateGroup) : GameState(GameStateID::Options, _parentStateGroup) {}

void OptionsState::enter() {
    GameState::enter();
}

void OptionsState::exit() {
    GameState::exit();
}
