/*
 * Declares a state that subscribes to Forward on enter and unsubscribes on exit.
 */
#pragma once
// The first-run tutorial screen.
#include "app/GameState.h"

class TutorialState : public GameState {
public:
    explicit TutorialState(GameState* _parentStateGroup);

    void enter() override;
    void exit() override;

private:
    void onForward();
};
