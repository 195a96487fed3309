/*
 * Plays the match banner inside a simulated match and checks its text, the crossing of its labels
 * and the moment it hides. The fixture builds the banner by hand under a hidden root. The tests
 * then drive the match with state changes, goals and clock steps, and read the outcome from the
 * labels and isShowing(). The banner starts in the same step as the event that calls for it, but
 * its labels are filled a frame later, so texts are read after one more frame. The text rule also
 * has a plain test that needs no match.
 */
#include "../../match/tests/MatchWorld.h"

#include "tutorial/InGameTutorialTween.h"
#include "tutorial/IngameTutorial.h"

#include "engine/ui/UiLabel.h"

#include <string>
#include <vector>

namespace {

// The match screen's banner: two crossing labels under a root, plus a third one that the banner
// never uses.
class RoundBanner : public MatchWorld {
protected:
    void SetUp() override {
        MatchWorld::SetUp();
        engine::GameObject* screen = engine::createObject("Match screen");
        engine::GameObject* root = engine::createObject("Banner", &screen->transform());
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* o = engine::createObject("Banner label " + std::to_string(i), &root->transform());
            labels.push_back(o->addComponent<engine::UiLabel>());
            o->addComponent<InGameTutorialTween>();
        }
        root->setActive(false);
        banner = screen->addComponent<IngameTutorial>();
        banner->tweenLabelsRoot = root;
        // One frame lets the new component start up with its root already assigned, before a test
        // enters play.
        frames(1);
    }

    void playToKickOff() {
        enterPlay();
        ASSERT_TRUE(runUntil([&] { return log.count("roundStarted") == 1; }));
    }
    void score(glm::vec3 goal) {
        ASSERT_NE(ball(), nullptr);
        ball()->setPosition(goal);
        frames(1);
    }
    std::string text(int i) const { return labels[static_cast<std::size_t>(i)]->text; }
    glm::vec3 where(int i) const { return labels[static_cast<std::size_t>(i)]->transform().localPosition(); }
    // The texts the banner showed at each post-round event.
    void recordRoundBanners() {
        // isShowing() alone cannot tell which text is coming, so startGameTween must be false as
        // well before READY! is recorded. Any other combination is recorded as a dash.
        GameController::postRoundEvent.add(this, [this] {
            // The banner routine plays its labels a frame later; what matters here is whether it
            // started at all, and with which text.
            shownAtPostRound.push_back(banner->isShowing() && !IngameTutorial::startGameTween ? "READY!" : "-");
        });
    }

    IngameTutorial* banner = nullptr;
    std::vector<engine::UiLabel*> labels;
    std::vector<std::string> shownAtPostRound;
    MatchEventLog log;
};

} // namespace

TEST(BannerText, GoalLimitAtTheStartReadyBeforeLaterRounds) {
    struct Case {
        bool matchStart;
        int limit;
        const char* text;
    };
    // The limit matters only at the match start: with false, 5 and 100 both give READY!. The
    // wording has no special form for a limit of 1.
    const Case cases[] = {{true, 5, "First to 5 wins"},
                          {true, 12, "First to 12 wins"},
                          {true, 1, "First to 1 wins"},
                          {false, 5, "READY!"},
                          {false, 100, "READY!"}};
    for (const Case& c : cases) {
        EXPECT_EQ(InGameTutorialTween::bannerText(c.matchStart, c.limit), c.text);
    }
}

TEST_F(RoundBanner, MatchStartShowsTheGoalLimitOnTheFirstTwoLabelsForThreeSeconds) {
    VictoryCondition::setTargetGoalCount(12);
    enterPlay();
    EXPECT_TRUE(banner->isShowing());
    frames(1);
    EXPECT_EQ(text(0), "First to 12 wins");
    EXPECT_EQ(text(1), "First to 12 wins");
    EXPECT_EQ(text(2), "") << "only the first two labels cross";
    EXPECT_EQ(where(0), IngameTutorial::startPosition);
    // Going by the 2.9 s named below, this point lies about 2.6 s after the start, so the labels
    // have arrived and rest at the end until the hide.
    runSeconds(IngameTutorial::tutorialLength + 0.1f);
    EXPECT_EQ(where(0), IngameTutorial::endPosition);
    EXPECT_EQ(where(1), IngameTutorial::endPosition);
    runSeconds(0.3f);
    EXPECT_TRUE(banner->isShowing()) << "2.9 s after the start";
    runSeconds(0.15f);
    EXPECT_FALSE(banner->isShowing()) << "gone three seconds after it started";
}

TEST_F(RoundBanner, PauseFreezesTheCrossingAndDelaysTheHide) {
    enterPlay();
    frames(1);
    runSeconds(1.0f);
    pause();
    const glm::vec3 frozen = where(0);
    // The label must be strictly between both ends here; one that had already arrived would stand
    // still without any pause.
    EXPECT_GT(frozen.x, IngameTutorial::startPosition.x);
    EXPECT_LT(frozen.x, IngameTutorial::endPosition.x);
    runSeconds(10.0f);
    EXPECT_EQ(where(0), frozen);
    EXPECT_TRUE(banner->isShowing());
    resume();
    // About 1 s ran before the pause and the 10 paused seconds do not count, so this is about 2.8
    // s of showing. The next 0.4 s goes past the three-second hide.
    runSeconds(1.8f);
    EXPECT_TRUE(banner->isShowing());
    runSeconds(0.4f);
    EXPECT_FALSE(banner->isShowing());
}

TEST_F(RoundBanner, AnUndecidedGoalIsFollowedByReady) {
    playToKickOff();
    score(redCreditedGoal());
    ASSERT_TRUE(runUntil([&] { return log.count("postRound") == 1; }));
    EXPECT_TRUE(banner->isShowing());
    frames(1);
    EXPECT_EQ(text(0), "READY!");
    EXPECT_EQ(text(1), "READY!");
}

TEST_F(RoundBanner, TheDecidingGoalIsNeverFollowedByReadyAndARematchsFirstRoundIs) {
    // With a limit of 2 the first goal leaves the match open and the second decides it, so one
    // match covers both cases.
    VictoryCondition::setTargetGoalCount(2);
    recordRoundBanners();
    playToKickOff();
    score(redCreditedGoal());
    ASSERT_TRUE(runUntil([&] { return log.count("roundStarted") == 2; }));
    score(redCreditedGoal());
    ASSERT_TRUE(runUntil([&] { return currentState() == GameStateID::EndGameWait; }));
    EXPECT_EQ(shownAtPostRound, (std::vector<std::string>{"READY!", "-"}));

    go(AllStates::postGameState);
    frames(1);
    go(AllStates::playGameState); // rematch
    // The log keeps counting across matches: two rounds came from the first match, so the
    // rematch's first kick-off is the third.
    ASSERT_TRUE(runUntil([&] { return log.count("roundStarted") == 3; }));
    score(blueCreditedGoal());
    ASSERT_TRUE(runUntil([&] { return log.count("postRound") == 3; }));
    EXPECT_EQ(shownAtPostRound, (std::vector<std::string>{"READY!", "-", "READY!"}));
}

TEST_F(RoundBanner, TheMatchEndingRemovesTheBannerAtOnceAndCancelsTheHide) {
    enterPlay();
    runSeconds(1.0f);
    ASSERT_TRUE(banner->isShowing());
    quitToMenu();
    EXPECT_FALSE(banner->isShowing());
    // A new match shows it afresh for its full three seconds.
    enterPlay();
    // The first banner's hide was due three seconds after its own start, about two seconds into
    // this match. Had it survived the quit, the new banner would be gone before this check.
    runSeconds(2.9f);
    EXPECT_TRUE(banner->isShowing());
    runSeconds(0.2f);
    EXPECT_FALSE(banner->isShowing());
}
