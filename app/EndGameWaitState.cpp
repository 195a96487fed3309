/*
 * Holds the game between match and post-game screen with one timer, whose end and the Forward
 * command both lead to exitPlay.
 */
#include "app/EndGameWaitState.h"

#include "app/AllStates.h"
#include "app/EventManager.h"
#include "app/PostGameState.h"
#include "app/StateExits.h"
#include "util/Timer.h"

#include "engine/core/GameObject.h"

EndGameWaitState::EndGameWaitState(GameState* _parentStateGroup)
    : GameState(GameStateID::EndGameWait, _parentStateGroup) {}

void EndGameWaitState::enter() {
    Timer* timer = deathDelayTimer.get();
    // The reference can still reach a timer whose object is already marked for destruction, so
    // that case also gets a new one.
    if (!timer || timer->gameObject().isDestroyPending()) {
        timer = Timer::create();
        timer->gameObject().setName("DeathDelayTimer");
        timer->gameObject().markDontDestroyOnLoad();
        timer->ignoreTimeScale = true;
        timer->setGloballyPauseable(false);
        deathDelayTimer = timer;
    }
    EventManager::StartListening(VelkorEvent::Forward, this, &EndGameWaitState::exitPlay);
    GameState::enter();
    timer->setTimer(DELAY_EXIT_GAME, this, &EndGameWaitState::exitPlay, false);
}

void EndGameWaitState::exitPlay() {
    const Timer* timer = deathDelayTimer.get();
    // Time already waited is the full delay minus the time left: with 7.5 s left, 0.5 s have
    // passed and Forward is ignored; with 7 s left, 1 s has passed and it goes through.
    if (timer && timer->isRunning() && DELAY_EXIT_GAME - timer->timeLeft() < DELAY_EXIT_GAME_MINIMUM) {
        return; // too early: the end-game screen shows a moment at least
    }
    goToStateNow(AllStates::postGameState);
}

void EndGameWaitState::exit() {
    EventManager::StopListening(VelkorEvent::Forward, this, &EndGameWaitState::exitPlay);
    if (Timer* timer = deathDelayTimer.get()) {
        timer->resetClear();
    }
    GameState::exit();
}
