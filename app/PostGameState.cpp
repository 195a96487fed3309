#include "app/PostGameState.h"

PostGameState::PostGameState(GameState* _parentStateGroup) : GameState(GameStateID::PostGame, _parentStateGroup) {}

void PostGameState::enter() {
    GameState::enter();
}

void PostGameState::exit() {
    GameState::exit();
}
