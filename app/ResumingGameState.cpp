#include "app/ResumingGameState.h"

#include "engine/core/GameObject.h"
#include "util/Timer.h"

ResumingGameState::ResumingGameState(GameState* _parentStateGroup)
    : GameState(GameStateID::Resuming, _parentStateGroup) {
    Timer* timer = Timer::create();
    timer->gameObject().setName("ResumeDelayTimer");
    timer->ignoreTimeScale = true;
    m_resumeDelayTimer = timer;
}

void ResumingGameState::enter() {
    GameState::enter();
}

void ResumingGameState::exit() {
    GameState::exit();
}
