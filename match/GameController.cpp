/*
 * Runs a match as a loop of rounds, driven by events from the game states. startGame makes the
 * ball and prepares a round; a countdown starts play, and a score change or a ball out of bounds
 * ends it. A timed celebration then leads to postRound, which either prepares the next round or
 * ends the match. The waits are routines, and clearGame stops them when the match is left.
 */
#include "match/GameController.h"

#include "app/AllStates.h"
#include "app/AnyGameState.h"
#include "app/EndGameWaitState.h"
#include "app/GameInitialization.h"
#include "app/PauseGameState.h"
#include "app/ResumingGameState.h"
#include "app/VelkorGame.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioListener.h"
#include "match/GoalTracker.h"
#include "match/Scores.h"
#include "match/VictoryCondition.h"
#include "physics/PhysicsBall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

BB_REGISTER_COMPONENT(GameController)

using engine::wait::seconds;

void GameController::resetStatics() {
    s_paused = false;
    s_ingameRunning = false;
}

void GameController::awake() {
    // The controller listens to its own event, so raising roundEndedEvent in endRound is also what
    // starts the post-round routine.
    roundEndedEvent.add(this, &GameController::onRoundEnded);
    Scores::scoresChangedEvent.add(this, &GameController::endRound);
    GoalTracker::ballOutOfBounds.add(this, &GameController::endRound);
    gamePausedEvent.add(this, &GameController::onGamePause);
    gameResumedEvent.add(this, &GameController::onGameResume);
}

void GameController::start() {
    if (AllStates::isInitialized()) {
        subscribeToStates();
    } else {
        // The pitch came up before the state tree: join in once start-up has built it.
        GameInitialization::initializeWhenDone(this, &GameController::subscribeToStates);
    }
}

void GameController::onDestroy() {
    roundEndedEvent.remove(this, &GameController::onRoundEnded);
    Scores::scoresChangedEvent.remove(this, &GameController::endRound);
    GoalTracker::ballOutOfBounds.remove(this, &GameController::endRound);
    gamePausedEvent.remove(this, &GameController::onGamePause);
    gameResumedEvent.remove(this, &GameController::onGameResume);
    // Start-up may not have finished yet, in which case the callback from start() is still waiting
    // and must not reach a destroyed object.
    GameInitialization::removeListenerFromInitialization(this, &GameController::subscribeToStates);
    unsubscribeFromStates();
}

void GameController::subscribeToStates() {
    if (AllStates::gameStateGroup) {
        AllStates::gameStateGroup->enterStateEvent.add(this, &GameController::startGame);
        AllStates::gameStateGroup->exitStateEvent.add(this, &GameController::clearGame);
    }
    if (AllStates::pauseGameState) {
        AllStates::pauseGameState->enterStateEvent.add(this, &GameController::pauseGame);
    }
    if (AllStates::resumingGameState) {
        // Resuming hangs on leaving the resuming state, so the game stays paused for as long as
        // that state lasts.
        AllStates::resumingGameState->exitStateEvent.add(this, &GameController::resumeGame);
    }
}

void GameController::unsubscribeFromStates() {
    if (AllStates::gameStateGroup) {
        AllStates::gameStateGroup->enterStateEvent.remove(this, &GameController::startGame);
        AllStates::gameStateGroup->exitStateEvent.remove(this, &GameController::clearGame);
    }
    if (AllStates::pauseGameState) {
        AllStates::pauseGameState->enterStateEvent.remove(this, &GameController::pauseGame);
    }
    if (AllStates::resumingGameState) {
        AllStates::resumingGameState->exitStateEvent.remove(this, &GameController::resumeGame);
    }
}

void GameController::startGame() {
    s_ingameRunning = true;
    // A winner of the previous match must not shorten this match's first post-round pause.
    VictoryCondition::clearWinner();
    // The ball is created before the event, so listeners of gameStartedEvent can already find it.
    PhysicsBall::createBall();
    gameStartedEvent.raise();
    prepareRound();
}

void GameController::prepareRound() {
    preRoundEvent.raise();
    startRoutine(countdown());
}

engine::Routine GameController::countdown() {
    co_await seconds(COUNTDOWN_FIRST_WAIT);
    co_await seconds(COUNTDOWN_SECOND_WAIT);
    AudioManager::playEffect(AudioID::RefWhistle);
    co_await seconds(COUNTDOWN_AFTER_WHISTLE);
    startRound();
}

void GameController::startRound() {
    // Set before the event, so an end reported by a listener already counts for this round.
    m_roundInPlay = true;
    roundStartedEvent.raise();
}

void GameController::endRound() {
    // One end per round: a second report in the same round (or a score changed outside play)
    // would start a second post-round pause and a second countdown.
    if (!m_roundInPlay) {
        return;
    }
    // Cleared before the event, so a listener that reports another end is turned away by the check
    // above.
    m_roundInPlay = false;
    roundEndedEvent.raise();
}

void GameController::onRoundEnded() { startRoutine(transitionToPostRound()); }

engine::Routine GameController::transitionToPostRound() {
    // Decided by the scores as they stand now, not by a winner recorded earlier.
    const bool decided = Scores::anyTeamAt(VictoryCondition::targetGoalCount()) != TeamID::none;
    if (!decided) {
        co_await seconds(GOAL_TEXT_SECONDS);
        postRoundGoalTextEndEvent.raise();
        co_await seconds(CELEBRATION_FIRST_BEAT);
        co_await seconds(CELEBRATION_SECOND_BEAT);
        postRoundEndCelebrationEvent.raise();
        co_await seconds(REST_BEFORE_NEXT_ROUND);
        postRound();
    } else {
        co_await seconds(DECIDING_GOAL_TEXT_SECONDS);
        postRoundGoalTextEndEvent.raise();
        co_await seconds(CELEBRATION_FIRST_BEAT);
        co_await seconds(CELEBRATION_SECOND_BEAT);
        postRoundEndCelebrationEvent.raise();
        postRound();
    }
}

void GameController::postRound() {
    postRoundEvent.raise();
    // Read after the listeners of postRoundEvent have run.
    if (VictoryCondition::getWinner() != TeamID::none) {
        onGameEnd();
    } else {
        prepareRound();
    }
}

void GameController::onGameEnd() {
    AudioManager::playEffect(AudioID::Cheer4);
    if (AllStates::endGameWaitState) {
        VelkorGame::goToState(AllStates::endGameWaitState, false, true);
    }
}

void GameController::pauseGame() {
    s_paused = true;
    engine::Time::setTimeScale(0.0f);
    engine::audio::AudioListener::setPause(true);
    gamePausedEvent.raise();
}

void GameController::resumeGame() {
    s_paused = false;
    engine::Time::setTimeScale(1.0f);
    engine::audio::AudioListener::setPause(false);
    gameResumedEvent.raise();
}

void GameController::clearGame() {
    // The match can be left while paused. Without this the time scale would stay at 0 and the
    // audio paused. It also raises gameResumedEvent when nothing was paused.
    resumeGame();
    s_ingameRunning = false;
    m_roundInPlay = false;
    // A countdown or celebration still waiting would otherwise start another round after the match
    // is over.
    stopAllRoutines();
    PhysicsBall::destroyBall();
    gameEndedEvent.raise();
}
