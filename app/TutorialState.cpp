#include "app/TutorialState.h"

TutorialState::TutorialState(GameState* _parentStateGroup) : GameState(GameStateID::Tutorial, _parentStateGroup) {}

void TutorialState::enter() {
    GameState::enter();
}

void TutorialState::exit() {
    GameState::exit();
}
