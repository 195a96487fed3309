/*
 * Runs matches frame by frame through the MatchWorld fixture and checks the order and game-time
 * spacing of the events in the log. Goals are made by placing the ball in a goal box, so they pass
 * through the tracker, the scores and the round flow together. The plain tests of Scores and
 * VictoryCondition work on static state without a match, so they put back what they change.
 */
#include "MatchWorld.h"

#include "match/GoalBounds.h"

namespace {

// The test framework builds a new fixture for each test, so the log starts fresh every time.
class MatchFlow : public MatchWorld {
protected:
    // Starts a match and runs to the first kick-off.
    void playToKickOff() {
        enterPlay();
        ASSERT_TRUE(runUntil([&] { return log.count("roundStarted") == 1; }));
    }
    // Puts the ball in a goal box and runs the frame in which the tracker sees it.
    void score(glm::vec3 goal) {
        // Guards the dereference below. A fatal failure returns from this helper, while the
        // calling test carries on.
        ASSERT_NE(ball(), nullptr);
        ball()->setPosition(goal);
        frames(1);
    }

    MatchEventLog log;
};

} // namespace

TEST_F(MatchFlow, MatchStartMakesTheBallAndCountsDownTwoSeconds) {
    ASSERT_NE(controller, nullptr);
    enterPlay();
    EXPECT_TRUE(GameController::ingameRunning());
    // Compares the whole list, so an extra or misplaced event fails too.
    EXPECT_EQ(log.names(), "started preRound");
    ASSERT_NE(ball(), nullptr);
    EXPECT_EQ(ball()->position(), glm::vec3(0.0f, 0.5f, 0.0f));

    ASSERT_TRUE(runUntil([&] { return log.count("roundStarted") == 1; }));
    EXPECT_SPAN(log.timeOf("roundStarted") - log.timeOf("preRound"), 2.0f);
    EXPECT_EQ(currentState(), GameStateID::Play);
}

TEST_F(MatchFlow, UndecidedGoalPausesFourAndAHalfSecondsThenPreparesTheNextRound) {
    playToKickOff();
    // Drops the first countdown's events, so the counts and times below begin with the goal.
    log.clear();
    score(redCreditedGoal());
    EXPECT_EQ(log.names(), "roundEnded");
    EXPECT_EQ(Scores::getScore(TeamID::red), 1);
    EXPECT_EQ(Scores::getScore(TeamID::blue), 0);

    ASSERT_TRUE(runUntil([&] { return log.count("roundStarted") == 1; }));
    EXPECT_EQ(log.names(), "roundEnded goalTextEnd celebrationEnd postRound preRound roundStarted");
    // Times are measured from the goal: 2.0 s of text, 1.5 s more of celebration and a last 1.0 s
    // make 4.5 s; the next countdown adds 2.0 s, giving 6.5 s.
    const float goal = log.timeOf("roundEnded");
    EXPECT_SPAN(log.timeOf("goalTextEnd") - goal, 2.0f);
    EXPECT_SPAN(log.timeOf("celebrationEnd") - goal, 3.5f);
    EXPECT_SPAN(log.timeOf("postRound") - goal, 4.5f);
    EXPECT_SPAN(log.timeOf("preRound") - goal, 4.5f);
    EXPECT_SPAN(log.timeOf("roundStarted") - goal, 6.5f);
    // The tolerance leaves room for slight movement during the two-second countdown.
    EXPECT_LT(glm::distance(ball()->position(), glm::vec3(0.0f, 0.5f, 0.0f)), 0.05f) << "the ball is back on the spot";
    EXPECT_EQ(VictoryCondition::winner(), TeamID::none);
}

// With a limit of 1 the first goal decides. The text ends after 1.0 s, the celebration 1.5 s
// later, and postRound follows without a further pause: 2.5 s instead of 4.5 s.
TEST_F(MatchFlow, DecidingGoalPausesTwoAndAHalfSecondsAndAsksForTheEndGameWait) {
    VictoryCondition::setTargetGoalCount(1);
    playToKickOff();
    log.clear();
    score(blueCreditedGoal());
    ASSERT_TRUE(runUntil([&] { return currentState() == GameStateID::EndGameWait; }, 600));
    EXPECT_EQ(log.names(), "roundEnded goalTextEnd celebrationEnd postRound");
    const float goal = log.timeOf("roundEnded");
    EXPECT_SPAN(log.timeOf("goalTextEnd") - goal, 1.0f);
    EXPECT_SPAN(log.timeOf("celebrationEnd") - goal, 2.5f);
    EXPECT_SPAN(log.timeOf("postRound") - goal, 2.5f);
    EXPECT_EQ(VictoryCondition::winner(), TeamID::blue);
    EXPECT_TRUE(GameController::ingameRunning()) << "the match is cleared only when the in-match states are left";

    // Ten seconds is well past the 6.5 s an undecided goal needs to reach the next kick-off, so
    // zero counts mean that no round follows.
    runSeconds(10.0f);
    EXPECT_EQ(log.count("preRound"), 0);
    EXPECT_EQ(log.count("roundStarted"), 0);
}

TEST_F(MatchFlow, PauseFreezesTheCountdownWhereItStood) {
    enterPlay();
    // Uses up one of the two countdown seconds before the pause.
    runSeconds(1.0f);
    pause();
    EXPECT_TRUE(GameController::paused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::audio::AudioListener::isPaused());
    EXPECT_EQ(log.count("paused"), 1);

    // Longer than the second that is left, so a countdown that ignored the pause would reach
    // kick-off here.
    runSeconds(5.0f);
    EXPECT_EQ(log.count("roundStarted"), 0);

    resume();
    EXPECT_FALSE(GameController::paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::audio::AudioListener::isPaused());
    int framesToKickOff = 0;
    // The comma expression counts a frame and yields false while kick-off is still to come, so
    // runUntil goes on. The remaining second should take about 60 frames.
    ASSERT_TRUE(runUntil([&] { return log.count("roundStarted") == 1 || (++framesToKickOff, false); }));
    EXPECT_NEAR(framesToKickOff, 60, 2) << "the second left of the countdown";
    // Had the five paused seconds counted, the difference would be 7, not 2.
    EXPECT_SPAN(log.timeOf("roundStarted") - log.timeOf("preRound"), 2.0f) << "game time stood still";
}

TEST_F(MatchFlow, QuittingAPausedMatchRestoresTimeAndSoundAndEndsEverything) {
    playToKickOff();
    pause();
    quitToMenu();
    EXPECT_EQ(log.count("ended"), 1);
    EXPECT_FALSE(GameController::ingameRunning());
    EXPECT_FALSE(GameController::paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::audio::AudioListener::isPaused());
    // Starts at the last "paused" in the log, so nothing may come between or after the three
    // names.
    EXPECT_EQ(log.names().substr(log.names().rfind("paused")), "paused resumed ended")
        << "resumed before the match ends";
    // Destroyed objects go at the end of the frame, so one frame has to pass before the search.
    frames(1);
    EXPECT_EQ(PhysicsBall::Instance(), nullptr);
    EXPECT_EQ(engine::findObjectOfType<GoalTracker>(), nullptr);
}

// Quits in the countdown, in the post-round pause and in open play, and checks that the log then
// stops growing.
TEST_F(MatchFlow, NoRoundEventsAfterTheMatchIsCleared) {
    struct Case {
        const char* when;
        float secondsAfterKickOff;
        bool scoreFirst;
    };
    for (const Case& c : {Case{"countdown", -1.0f, false}, Case{"post-round", 1.0f, true}, Case{"play", 0.5f, false}}) {
        SCOPED_TRACE(c.when);
        // playToKickOff waits for exactly one roundStarted, so entries from the previous case must
        // go first.
        log.clear();
        // A negative time marks the case that quits before kick-off, one second into the
        // countdown.
        if (c.secondsAfterKickOff < 0) {
            enterPlay();
            runSeconds(1.0f);
        } else {
            playToKickOff();
            if (c.scoreFirst) {
                score(redCreditedGoal());
            }
            runSeconds(c.secondsAfterKickOff);
        }
        quitToMenu();
        // Taken after quitting, so the "ended" entry is included and a larger size later means a
        // stray event.
        const std::size_t endedAt = log.entries.size();
        runSeconds(10.0f);
        EXPECT_EQ(log.entries.size(), endedAt) << log.names();
    }
}

TEST_F(MatchFlow, BallRestingInAGoalScoresOnce) {
    playToKickOff();
    // The ball is put back before every frame so it cannot roll out. At about 60 frames a second
    // this lasts 2 s, inside the 4.5 s pause, so no second round can start and score again.
    for (int i = 0; i < 120; ++i) {
        ball()->setPosition(redCreditedGoal());
        frames(1);
    }
    EXPECT_EQ(Scores::getScore(TeamID::red), 1);
    EXPECT_EQ(log.count("roundEnded"), 1);
}

TEST_F(MatchFlow, BallLeavingTheArenaEndsTheRoundWithoutAGoal) {
    playToKickOff();
    int changes = 0;
    Scores::scoresChangedEvent.add(this, [&changes] { ++changes; });
    ball()->setPosition({0.0f, 0.5f, 20.0f});
    frames(1);
    EXPECT_EQ(log.count("roundEnded"), 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Scores::getScoreString(), "0-0");
    ASSERT_TRUE(runUntil([&] { return log.count("preRound") == 2; }));
    // Index 1 is the second preRound; the first came with the match start. The pause is as long as
    // after an undecided goal.
    EXPECT_SPAN(log.timeOf("preRound", 1) - log.timeOf("roundEnded"), 4.5f);
    // The handler refers to a local variable, so it must be removed before the test returns.
    Scores::scoresChangedEvent.remove(this);
}

TEST_F(MatchFlow, NothingIsScoredBeforeKickOffOrAfterTheRound) {
    enterPlay();
    ball()->setPosition(redCreditedGoal());
    runSeconds(1.0f);
    EXPECT_EQ(Scores::getScore(TeamID::red), 0) << "the countdown is not play";
    // Brings the time to 2.5 s, past the kick-off at 2 s, so the ball already waiting in the box
    // now scores.
    runSeconds(1.5f);
    EXPECT_EQ(Scores::getScore(TeamID::red), 1);
    ball()->setPosition(blueCreditedGoal());
    // Two more seconds still fall within the 4.5 s pause after red's goal.
    runSeconds(2.0f);
    EXPECT_EQ(Scores::getScore(TeamID::blue), 0) << "the post-round pause is not play";
}

TEST_F(MatchFlow, RematchStartsWithoutTheOldWinner) {
    // A limit of 2 lets one goal decide nothing: the first match needs two rounds, and the
    // rematch's first goal must leave it open.
    VictoryCondition::setTargetGoalCount(2);
    playToKickOff();
    score(redCreditedGoal());
    ASSERT_TRUE(runUntil([&] { return log.count("roundStarted") == 2; }));
    score(redCreditedGoal());
    ASSERT_TRUE(runUntil([&] { return currentState() == GameStateID::EndGameWait; }));
    EXPECT_EQ(VictoryCondition::winner(), TeamID::red);

    go(AllStates::postGameState); // leaves the in-match states: the match is cleared
    EXPECT_FALSE(GameController::ingameRunning());
    frames(1);
    // Leaves just the rematch's events, so a roundStarted count of 1 means its own first kick-off.
    log.clear();
    go(AllStates::playGameState); // rematch
    EXPECT_EQ(VictoryCondition::winner(), TeamID::none);
    EXPECT_EQ(Scores::getScoreString(), "0-0");
    ASSERT_NE(ball(), nullptr);
    ASSERT_TRUE(runUntil([&] { return log.count("roundStarted") == 1; }));
    score(redCreditedGoal());
    ASSERT_TRUE(runUntil([&] { return log.count("postRound") == 1; }));
    // A deciding goal would give 2.5 s here, so 4.5 s shows that the old score and winner are
    // gone.
    EXPECT_SPAN(log.timeOf("postRound") - log.timeOf("roundEnded"), 4.5f) << "an undecided first round";
}

TEST_F(MatchFlow, GoalBoxCreditingNoTeamIsIgnoredWithAWarning) {
    // Made before the box, because the warning is expected as soon as GoalBounds is added.
    engine::log::LogCapture capture;
    engine::GameObject* box = engine::createObject("StrayGoal");
    box->transform().setPosition({0.0f, 0.5f, 4.0f});
    box->transform().setLocalScale(glm::vec3(2.0f));
    box->addComponent<GoalBounds>(); // credits none
    EXPECT_EQ(capture.count("credits no team"), 1);

    playToKickOff();
    ball()->setPosition({0.0f, 0.5f, 4.0f});
    runSeconds(1.0f);
    EXPECT_EQ(log.count("roundEnded"), 0);
    EXPECT_EQ(Scores::getScoreString(), "0-0");
}

// A tie at 3 goes to red, which is checked first. A target of 4 finds neither team, since counts
// must match exactly.
TEST(Scores, AnyTeamAtLooksAtRedFirst) {
    Scores::scores = {{TeamID::red, 3}, {TeamID::blue, 3}};
    EXPECT_EQ(Scores::anyTeamAt(3), TeamID::red);
    Scores::scores = {{TeamID::red, 2}, {TeamID::blue, 3}};
    EXPECT_EQ(Scores::anyTeamAt(3), TeamID::blue);
    EXPECT_EQ(Scores::anyTeamAt(4), TeamID::none);
    EXPECT_EQ(Scores::getScoreString(), "2-3");
    // Also leaves the static scores at 0-0 for later tests.
    Scores::ResetScores();
    EXPECT_EQ(Scores::getScoreString(), "0-0");
}

TEST(VictoryCondition, GoalLimitWrapsAtBothEnds) {
    int changes = 0;
    // The counter's address serves as the listener key, used again for the removal below.
    VictoryCondition::goalCountChangedEvent.add(&changes, [&changes] { ++changes; });
    VictoryCondition::setTargetGoalCount(100);
    VictoryCondition::setTargetGoalCount(VictoryCondition::targetGoalCount() + 1);
    EXPECT_EQ(VictoryCondition::targetGoalCount(), 1);
    VictoryCondition::setTargetGoalCount(VictoryCondition::targetGoalCount() - 1);
    EXPECT_EQ(VictoryCondition::targetGoalCount(), 100);
    VictoryCondition::setTargetGoalCount(-7);
    EXPECT_EQ(VictoryCondition::targetGoalCount(), 100);
    VictoryCondition::setTargetGoalCount(37);
    EXPECT_EQ(VictoryCondition::targetGoalCount(), 37);
    // Five calls, five events: the limit goes 100, 1, 100, 100, 37, and the call with -7 counts
    // although the limit stays at 100.
    EXPECT_EQ(changes, 5);
    // Removed before the limit is restored, so the counter misses that last change and no handler
    // keeps a reference to the local.
    VictoryCondition::goalCountChangedEvent.remove(&changes);
    VictoryCondition::setTargetGoalCount(VictoryCondition::DEFAULT_GOAL_LIMIT);
}

TEST(VictoryCondition, WinnerIsRecordedOnlyWhenEvaluated) {
    VictoryCondition::setTargetGoalCount(1);
    Scores::scores = {{TeamID::red, 0}, {TeamID::blue, 1}};
    EXPECT_EQ(VictoryCondition::winner(), TeamID::none);
    EXPECT_EQ(VictoryCondition::getWinner(), TeamID::blue);
    // Zeroing the scores does not touch the recorded winner; blue stays until clearWinner.
    Scores::scores = {{TeamID::red, 0}, {TeamID::blue, 0}};
    EXPECT_EQ(VictoryCondition::winner(), TeamID::blue);
    VictoryCondition::clearWinner();
    EXPECT_EQ(VictoryCondition::winner(), TeamID::none);
    VictoryCondition::setTargetGoalCount(VictoryCondition::DEFAULT_GOAL_LIMIT);
}

TEST_F(MatchFlow, ARoundEndsOnceWhateverReportsIt) {
    enterPlay();
    // Raised directly, without a goal, to test the round flow's own check for play.
    Scores::scoresChangedEvent.raise(); // a score change during the countdown is no round end
    GoalTracker::ballOutOfBounds.raise();
    EXPECT_EQ(log.count("roundEnded"), 0);
    ASSERT_TRUE(runUntil([&] { return log.count("roundStarted") == 1; }));
    GoalTracker::ballOutOfBounds.raise();
    // The round is already over by the second report, so it must add no roundEnded.
    GoalTracker::ballOutOfBounds.raise();
    EXPECT_EQ(log.count("roundEnded"), 1);
    runSeconds(10.0f);
    // The first preRound belongs to the match start and the second to the next round; a second
    // pause running alongside would add a third.
    EXPECT_EQ(log.count("preRound"), 2) << "one post-round pause, one next round";
}
