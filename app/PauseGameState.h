#pragma once
// The match is frozen; resume or quit to the menu.
#include "app/GameState.h"

class PauseGameState : public GameState {
public:
    explicit PauseGameState(GameState* _parentStateGroup);

    void enter() override;
    void exit() override;

private:
    void onBack();
    void onPreGame();
};
