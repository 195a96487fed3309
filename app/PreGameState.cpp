#include "app/PreGameState.h"

PreGameState::PreGameState(GameState* _parentStateGroup) : GameState(GameStateID::PreGame, _parentStateGroup) {}

void PreGameState::enter() {
    GameState::enter();
}

void PreGameState::exit() {
    GameState::exit();
}
