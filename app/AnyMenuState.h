#pragma once
// The top-tier group of every menu screen.
#include "app/GameState.h"

class AnyMenuState : public GameState {
public:
    explicit AnyMenuState(GameState* _parentStateGroup);

    void enter() override;
    void exit() override;
};
