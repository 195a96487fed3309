#pragma once
// The screen after a match: rematch or back to the menu.
#include "app/GameState.h"

class PostGameState : public GameState {
public:
    explicit PostGameState(GameState* _parentStateGroup);

    void enter() override;
    void exit() override;

private:
    void onBack();
    void onPlay();
};
