#include "AIWorld.h"

#include "ai/CharacterAIMistakes.h"
#include "ai/CharacterAIOmbrix.h"

class OmbrixWorld : public AIWorld {
protected:
    void SetUp() override {
        AIWorld::SetUp();
        ai = makeSeat<CharacterAIOmbrix>(TeamID::red);
    }
    // Starts playing and returns the button after each of the next n frames.
    std::string play(int n) {
        ai->startPlayingAround();
        return buttonTrace(n);
    }
    CharacterAIOmbrix* ai = nullptr;
};

TEST_F(OmbrixWorld, ExactlyTheThresholdKeepsItSpinningWhereTheMainAiDrives) {
    // Red at (-3, 0, 0), the empty pitch's centre 10 degrees off its facing.
    place({-3.0f, 0.0f, 0.0f}, 80.0f);
    EXPECT_EQ(play(10), std::string(10, '0'));
    ai->stopPlayingAround();

    place({-3.0f, 0.0f, 0.0f}, 81.0f);
    EXPECT_EQ(play(3), "111") << "just inside: it drives";
    ai->stopPlayingAround();

    // The main AI on the same spot drives at exactly 10 degrees.
    place({-3.0f, 0.0f, 0.0f}, 80.0f);
    auto* mistakes = player->gameObject().addComponent<CharacterAIMistakes>();
    mistakes->setEnabled(false);
    mistakes->setup(character);
    mistakes->currentTactic = CharacterAIMistakes::Tactics::ChargeAtBall;
    mistakes->startRoutine(mistakes->decisionLoop());
    EXPECT_TRUE(button());
}

TEST_F(OmbrixWorld, SpinningAwayFromTheTargetItNeverTaps) {
    // The centre is to its right, it spins counter-clockwise: the main AI would tap.
    place({-3.0f, 0.0f, 0.0f}, 0.0f);
    movement->isTurningClockwise = false;
    const engine::Random::State before = engine::Random::state();
    EXPECT_EQ(play(120), std::string(120, '0'));
    EXPECT_EQ(engine::Random::state(), before) << "no random delays";
    // Once the spin brings the target round, it drives.
    place({-3.0f, 0.0f, 0.0f}, 90.0f);
    EXPECT_EQ(buttonTrace(2), "11");
}

TEST_F(OmbrixWorld, DrivingPastTheTargetReleasesAndTapsOnlyForTheWrongSense) {
    struct Case {
        const char* name;
        bool clockwise;
        const char* trace;
    };
    // Driving with the centre to its right (90 degrees off).
    for (const Case& c : {Case{"release spins it right", false, "0000"}, Case{"release spins it wrong", true, "0100"}}) {
        SCOPED_TRACE(c.name);
        place({-3.0f, 0.0f, 0.0f}, 0.0f);
        ai->stopPlayingAround();
        input->aiButtonDown = true;
        movement->isTurningClockwise = c.clockwise;
        ai->myPosition = {-3.0f, 0.0f, 0.0f};
        ai->targetPosition = glm::vec3(0.0f);
        ai->startRoutine(ai->travel());
        std::string trace(1, button() ? '1' : '0');
        trace += buttonTrace(3);
        EXPECT_EQ(trace, c.trace);
    }
}

TEST_F(OmbrixWorld, AStunChangesNothingInItsPlan) {
    place({-3.0f, 0.0f, 0.0f}, 90.0f);
    EXPECT_EQ(play(5), "11111");
    movement->stun(1.0f);
    EXPECT_EQ(buttonTrace(60), std::string(60, '1')) << "no dazed pause: it keeps its plan";
}

TEST_F(OmbrixWorld, PlansEveryFrameAtTheFrameEndAndStopsWithTheRound) {
    place({-3.0f, 0.0f, 0.0f}, 90.0f);
    ai->setEnabled(true);
    GameController::roundStartedEvent.raise();
    EXPECT_TRUE(button()) << "the first plan runs at the round start";
    input->aiButtonDown = false;
    eng->runFrame();
    EXPECT_TRUE(button()) << "and the next one by the end of the frame";
    GameController::roundEndedEvent.raise();
    EXPECT_FALSE(button());
    EXPECT_EQ(buttonTrace(30), std::string(30, '0'));
}
