#pragma once
// The match is running.
#include "app/GameState.h"

class PlayGameState : public GameState {
public:
    explicit PlayGameState(GameState* _parentStateGroup);

    // While set, pause requests (back key, leaving the app) are ignored. Nothing sets it.
    static inline bool ignoreAppSuspension = false;

    void enter() override;
    void exit() override;

private:
    void onBack();
    void onPlayerDeath();
};
