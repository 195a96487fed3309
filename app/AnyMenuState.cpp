/*
 * Gives the menu group its id and leaves entering and leaving to GameState.
 */
#include "app/AnyMenuState.h"

AnyMenuState::AnyMenuState(GameState* _parentStateGroup) : GameState(GameStateID::AnyMenuState, _parentStateGroup) {}

void AnyMenuState::enter() {
    GameState::enter();
}

void AnyMenuState::exit() {
    GameState::exit();
}
