/*
 * A state node that hears back and key-binding requests only while active.
 */
#pragma once
// The options screen.
#include "app/GameState.h"

class OptionsState : public GameState {
public:
    explicit OptionsState(GameState* _parentStateGroup);

    void enter() override;
    void exit() override;

private:
    void onBack();
    void onKeybinding();
};
