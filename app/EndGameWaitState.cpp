#include "app/EndGameWaitState.h"

EndGameWaitState::EndGameWaitState(GameState* _parentStateGroup)
    : GameState(GameStateID::EndGameWait, _parentStateGroup) {}

void EndGameWaitState::enter() {
    GameState::enter();
}

void EndGameWaitState::exit() {
    GameState::exit();
}
