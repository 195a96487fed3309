#pragma once
// The short real-time countdown between pause and play; the match stays frozen meanwhile.
#include "app/GameState.h"
#include "util/Timer.h"


class ResumingGameState : public GameState {
public:
    static constexpr float RESUME_DELAY = 1.3f;

    // Makes the scene object "ResumeDelayTimer" with a real-time timer, so a scene must be loaded.
    explicit ResumingGameState(GameState* _parentStateGroup);

    void enter() override;
    void exit() override;

    Timer* resumeDelayTimer() const { return m_resumeDelayTimer.get(); }

private:
    void resumeGameImmediate();

    engine::Ref<Timer> m_resumeDelayTimer;
};
