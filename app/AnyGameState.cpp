/*
 * Gives the in-match group its id and leaves entering and leaving to GameState.
 */
#include "app/AnyGameState.h"

AnyGameState::AnyGameState(GameState* _parentStateGroup) : GameState(GameStateID::AnyGameState, _parentStateGroup) {}

void AnyGameState::enter() {
    GameState::enter();
}

void AnyGameState::exit() {
    GameState::exit();
}
