#pragma once
// Runs a match: starts it when the app enters the in-match states, runs rounds (kick-off
// countdown, play until a goal or the ball leaves the arena, the post-round pause), ends it when
// a team reaches the goal limit, pauses and resumes it, and clears it when the in-match states
// are left. Everything else follows the match through the ten static events below; the
// controller knows none of its listeners.
//
// Timings are game time: a paused match (time scale 0) freezes the countdown and the pauses.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class GameController : public engine::Component {
public:
    // The match starts, after the ball exists.
    static inline engine::Event<> gameStartedEvent;
    // Each round is prepared, before its countdown.
    static inline engine::Event<> preRoundEvent;
    // The countdown ends and play begins.
    static inline engine::Event<> roundStartedEvent;
    // A goal was scored or the ball left the arena.
    static inline engine::Event<> roundEndedEvent;
    // The post-round pause is over, before the next round or the match end.
    static inline engine::Event<> postRoundEvent;
    // Inside the post-round pause: the goal text is over, then the celebration.
    static inline engine::Event<> postRoundGoalTextEndEvent;
    static inline engine::Event<> postRoundEndCelebrationEvent;
    // The match is cleared (the in-match states are left).
    static inline engine::Event<> gameEndedEvent;
    static inline engine::Event<> gamePausedEvent;
    static inline engine::Event<> gameResumedEvent;

    // Countdown: 0.5 s, 1 s, whistle, 0.5 s, play.
    static constexpr float COUNTDOWN_FIRST_WAIT = 0.5f;
    static constexpr float COUNTDOWN_SECOND_WAIT = 1.0f;
    static constexpr float COUNTDOWN_AFTER_WHISTLE = 0.5f;
    // After a goal (game time): the goal text shows, then the celebration runs in two beats,
    // then the scene rests before the next round; a deciding goal keeps the text short and goes
    // straight on to the end of the match.
    static constexpr float GOAL_TEXT_SECONDS = 2.0f;
    static constexpr float DECIDING_GOAL_TEXT_SECONDS = 1.0f;
    static constexpr float CELEBRATION_FIRST_BEAT = 1.0f;
    static constexpr float CELEBRATION_SECOND_BEAT = 0.5f;
    static constexpr float REST_BEFORE_NEXT_ROUND = 1.0f;

    static bool paused() { return s_paused; }
    static bool ingameRunning() { return s_ingameRunning; }

    void startGame();
    void prepareRound();
    void startRound();
    // Ends the round in play; does nothing between rounds.
    void endRound();
    void onRoundEnded();
    void postRound();
    void onGameEnd();
    void pauseGame();
    void resumeGame();
    void clearGame();

    void awake() override;
    void start() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "GameController"; }

    // Forgets the flags of an earlier match (tests, a second boot in one process).
    static void resetStatics();

private:
    engine::Routine countdown();
    engine::Routine transitionToPostRound();
    void onGamePause() {}
    void onGameResume() {}
    void subscribeToStates();
    void unsubscribeFromStates();

    bool m_roundInPlay = false;
    static inline bool s_paused = false;
    static inline bool s_ingameRunning = false;
};
