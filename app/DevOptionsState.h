#pragma once
// The hidden developer tuning screen.
#include "app/GameState.h"

class DevOptionsState : public GameState {
public:
    explicit DevOptionsState(GameState* _parentStateGroup);

    void enter() override;
    void exit() override;

private:
    void onBack();
};
