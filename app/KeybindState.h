#pragma once
// The key-binding screen, opened from the options.
#include "app/GameState.h"

class KeybindState : public GameState {
public:
    explicit KeybindState(GameState* _parentStateGroup);

    void enter() override;
    void exit() override;

private:
    void onBack();
};
