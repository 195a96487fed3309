#include "app/DevOptionsState.h"

DevOptionsState::DevOptionsState(GameState* _parentStateGroup) : GameState(GameStateID::DevOptions, _parentStateGroup) {}

void DevOptionsState::enter() {
    GameState::enter();
}

void DevOptionsState::exit() {
    GameState::exit();
}
