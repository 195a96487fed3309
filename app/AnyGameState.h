#pragma once
// The top-tier group of every in-match state; entering it starts a match.
#include "app/GameState.h"

class AnyGameState : public GameState {
public:
    explicit AnyGameState(GameState* _parentStateGroup);

    void enter() override;
    void exit() override;
};
