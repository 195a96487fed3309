/*
 * Waits out a delay on a timer made once in the constructor, then enters the play state. enter
 * arms the timer and exit clears it, so the countdown belongs to one visit.
 */
#include "app/ResumingGameState.h"

#include "app/AllStates.h"
#include "app/PlayGameState.h"
#include "app/StateExits.h"
#include "util/Timer.h"

#include "engine/core/GameObject.h"

ResumingGameState::ResumingGameState(GameState* _parentStateGroup)
    : GameState(GameStateID::Resuming, _parentStateGroup) {
    Timer* timer = Timer::create();
    timer->gameObject().setName("ResumeDelayTimer");
    timer->ignoreTimeScale = true;
    timer->setGloballyPauseable(false); // it must count while the match is frozen
    m_resumeDelayTimer = timer;
}

void ResumingGameState::enter() {
    GameState::enter();
    // The timer lives on its own scene object; if that is gone, no countdown starts.
    if (Timer* timer = m_resumeDelayTimer.get()) {
        timer->setTimer(RESUME_DELAY, this, &ResumingGameState::resumeGameImmediate, false);
    }
}

void ResumingGameState::exit() {
    if (Timer* timer = m_resumeDelayTimer.get()) {
        // Without this, leaving early would let the timer still fire and force the play state.
        timer->resetClear();
    }
    GameState::exit();
}

void ResumingGameState::resumeGameImmediate() { goToStateNow(AllStates::playGameState); }
