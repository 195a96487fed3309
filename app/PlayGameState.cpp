#include "app/PlayGameState.h"

PlayGameState::PlayGameState(GameState* _parentStateGroup) : GameState(GameStateID::Play, _parentStateGroup) {}

void PlayGameState::enter() {
    GameState::enter();
}

void PlayGameState::exit() {
    GameState::exit();
}
