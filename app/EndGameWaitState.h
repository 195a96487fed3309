#pragma once
// The pause after a decided match before the post-game screen: at least
// DELAY_EXIT_GAME_MINIMUM, at most DELAY_EXIT_GAME seconds of real time.
#include "app/GameState.h"
#include "util/Timer.h"


class EndGameWaitState : public GameState {
public:
    static constexpr float DELAY_EXIT_GAME = 8.0f;
    static constexpr float DELAY_EXIT_GAME_MINIMUM = 0.6f;

    // Made on first entry on the object "DeathDelayTimer", kept through scene loads.
    static inline engine::Ref<Timer> deathDelayTimer;

    explicit EndGameWaitState(GameState* _parentStateGroup);

    void enter() override;
    void exit() override;

    // On Forward or when the timer runs out: on to the post-game screen, unless too early.
    void exitPlay();
};
