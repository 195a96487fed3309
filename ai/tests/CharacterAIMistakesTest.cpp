/*
 * Plays a seat with CharacterAIMistakes in the headless world of AIWorld and checks its decisions
 * through the button, frame by frame, and through its tactic and side fields. Random pauses are
 * predicted: a test peeks at the next draws of the shared generator, rewinds it, and then lets the
 * AI take the same draws. The predictions therefore depend on the order in which the AI draws, and
 * a draw added or moved there shifts them. Waits are converted to whole frames at 60 per second
 * and compared exactly. The last two tests cover the base CharacterAI and the player template.
 */
#include "AIWorld.h"

#include "ai/CharacterAIMistakes.h"

#include <array>
#include <cmath>
#include <set>

namespace {

using Tactics = CharacterAIMistakes::Tactics;

// What the shared generator will give next, without taking it.
struct Peek {
    // Draws made through a Peek really advance the shared generator, and its destructor puts this
    // state back. The AI must therefore run after the Peek's scope has closed.
    engine::Random::State saved = engine::Random::state();
    ~Peek() { engine::Random::setState(saved); }
    float percent() { return engine::Random::range(0.0f, 100.0f); }
    // The first test uses the result as an index into three pauses, so it relies on the integer
    // range leaving out its upper end.
    int upTo3() { return engine::Random::range(0, 3); }
};

// The bounds are strict: a draw of 39.9 waits 0.2 s, exactly 40 waits 0.1 s, and 80 or more does
// not wait.
float tacticPauseFor(float r) { return r < 40.0f ? 0.2f : (r < 80.0f ? 0.1f : 0.0f); }
// The bounds are cumulative, giving shares of 10, 15, 25 and 50 percent: a draw of 24 waits 1 s,
// one of 25 waits 0.5 s.
float stunPauseFor(float r) { return r < 10.0f ? 2.0f : (r < 25.0f ? 1.0f : (r < 50.0f ? 0.5f : 3.0f)); }

// Waits on game time end on the first frame at or after their time.
int framesFor(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)); }

} // namespace

class MistakesWorld : public AIWorld {
protected:
    void SetUp() override {
        AIWorld::SetUp();
        // The component comes back disabled, so nothing plays until a test starts a routine or
        // enables it.
        ai = makeSeat<CharacterAIMistakes>(TeamID::red);
        // Red, on its own half, facing the empty pitch's centre: every plan charges and drives.
        place({-3.0f, 0.0f, 0.0f}, 90.0f);
    }
    // Runs until the routine ends; its length in frames (-1 if it outlives `maxFrames`).
    int framesRunning(const engine::RoutineHandle& h, int maxFrames = 600) {
        // The handle is checked before a frame is run, so a routine that ended inside its start
        // call counts as 0 frames.
        for (int i = 0; i <= maxFrames; ++i) {
            if (!h.isRunning()) {
                return i;
            }
            eng->runFrame();
        }
        return -1;
    }

    CharacterAIMistakes* ai = nullptr;
};

TEST_F(MistakesWorld, FirstPlanWaitsTheFirstPauseAndTheTacticSwitch) {
    std::set<int> firstPauses;
    std::set<float> tacticPauses;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Ends the previous seed's routines. The tactic goes back to Default as well, because a
        // plan that keeps its tactic skips the second wait.
        ai->stopPlayingAround();
        ai->currentTactic = Tactics::Default;
        engine::Random::seed(seed);
        float expected = 0.0f;
        {
            Peek peek;
            // The order of these draws is the AI's own: the first pause, two for the side, then
            // the tactic pause.
            const int pick = peek.upTo3();
            peek.percent(); // passing side
            peek.percent(); // side step
            const float tactic = tacticPauseFor(peek.percent());
            // Holds seconds here and frames after the next assignment: pick 2 is 0.25 s or 15
            // frames, and a tactic pause of 0.1 s adds 6, so the button goes down after 21.
            expected = std::array{0.1f, 0.2f, 0.25f}[static_cast<std::size_t>(pick)];
            firstPauses.insert(pick);
            tacticPauses.insert(tactic);
            // The two waits follow each other, each ending on the first frame at or after its time.
            expected = static_cast<float>(framesFor(expected) + framesFor(tactic));
        }
        ai->startPlayingAround();
        EXPECT_FALSE(button());
        EXPECT_EQ(framesUntilButton(true, 60), static_cast<int>(expected));
        EXPECT_EQ(ai->currentTactic, Tactics::ChargeAtBall);
    }
    // Checks the test itself: if the 40 seeds missed one of the three values, that pause would go
    // untested.
    EXPECT_EQ(firstPauses.size(), 3u) << "seeds cover every first pause";
    EXPECT_EQ(tacticPauses.size(), 3u) << "seeds cover every tactic pause";
}

TEST_F(MistakesWorld, KeepingTheTacticCostsNoPauseAndKeepsTheSide) {
    ai->currentTactic = Tactics::ChargeAtBall;
    // Both values are ones that randomize can pick as well, so it takes the unchanged generator
    // state to rule out a redraw that happened to match.
    ai->angleForNormalPreferred = -90.0f;
    ai->sideStepLengthPreferred = 3.0f;
    const engine::Random::State before = engine::Random::state();
    const engine::RoutineHandle h = ai->startRoutine(ai->setTactic(Tactics::ChargeAtBall));
    EXPECT_FALSE(h.isRunning()) << "ends at once";
    EXPECT_EQ(engine::Random::state(), before) << "no draws";
    EXPECT_EQ(ai->angleForNormalPreferred, -90.0f);
    EXPECT_EQ(ai->sideStepLengthPreferred, 3.0f);

    // Two plans in a row with the same tactic: the second drives in the frame it starts.
    ai->startRoutine(ai->decisionLoop());
    EXPECT_TRUE(button());
    // Cleared by hand so that a button read as down one frame later must have been pressed by the
    // next plan.
    input->aiButtonDown = false;
    eng->runFrame();
    EXPECT_TRUE(button()) << "the next plan, one frame later, decides at once";
    EXPECT_EQ(engine::Random::state(), before);
}

TEST_F(MistakesWorld, SwitchingTacticPausesByTheDrawOrHalfASecondWhenStunned) {
    struct Band {
        float low, high, pause;
    };
    // The last band ends just above 100 so that a draw of exactly 100 still belongs to it.
    for (const Band& band : {Band{0, 40, 0.2f}, Band{40, 80, 0.1f}, Band{80, 100.01f, 0.0f}}) {
        SCOPED_TRACE("draw in [" + std::to_string(band.low) + ", " + std::to_string(band.high) + ")");
        std::uint32_t seed = 1;
        // Looks for a seed whose third draw lies in the band; the first two go to the side and the
        // side step.
        for (;; ++seed) {
            engine::Random::seed(seed);
            Peek peek;
            peek.percent();
            peek.percent();
            const float r = peek.percent();
            if (r >= band.low && r < band.high) {
                break;
            }
        }
        engine::Random::seed(seed);
        ai->currentTactic = Tactics::ChargeAtBall;
        const engine::RoutineHandle h = ai->startRoutine(ai->setTactic(Tactics::CircleBall));
        // The tactic changes before the pause, so it is already visible while the routine still
        // waits.
        EXPECT_EQ(ai->currentTactic, Tactics::CircleBall);
        EXPECT_EQ(framesRunning(h), framesFor(band.pause));
    }

    movement->stun(1.0f);
    ASSERT_TRUE(movement->isStunned());
    ai->currentTactic = Tactics::ChargeAtBall;
    // The state two draws on, where the generator must stand if a stunned switch takes its fixed
    // pause without drawing for it.
    engine::Random::State afterRandomize;
    {
        Peek peek;
        peek.percent();
        peek.percent();
        afterRandomize = engine::Random::state();
    }
    const engine::RoutineHandle h = ai->startRoutine(ai->setTactic(Tactics::CircleBall));
    EXPECT_EQ(engine::Random::state(), afterRandomize) << "a new side, but no pause draw";
    EXPECT_EQ(framesRunning(h), framesFor(CharacterAIMistakes::STUNNED_TACTIC_PAUSE));
}

TEST_F(MistakesWorld, RandomizePicksTheSideEvenlyAndTheLongStepOneTimeInFive) {
    // The fixed seed makes the counts repeatable. With 20000 samples the share of left turns
    // scatters by about 0.0035, so the margin of 0.02 is over five times that.
    engine::Random::seed(99);
    const int n = 20000;
    int left = 0;
    int longStep = 0;
    for (int i = 0; i < n; ++i) {
        // Zero is not a valid result for either field, so a call that leaves one unset fails the
        // asserts below.
        ai->angleForNormalPreferred = 0.0f;
        ai->sideStepLengthPreferred = 0.0f;
        ai->randomize();
        ASSERT_TRUE(ai->angleForNormalPreferred == 90.0f || ai->angleForNormalPreferred == -90.0f);
        ASSERT_TRUE(ai->sideStepLengthPreferred == 2.0f || ai->sideStepLengthPreferred == 3.0f);
        left += ai->angleForNormalPreferred < 0.0f ? 1 : 0;
        longStep += ai->sideStepLengthPreferred == 3.0f ? 1 : 0;
    }
    EXPECT_NEAR(left / double(n), 0.5, 0.02);
    EXPECT_NEAR(longStep / double(n), 0.2, 0.015);

    int rolls = 0;
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(CharacterAIMistakes::randomRoll(100.0f));
        EXPECT_FALSE(CharacterAIMistakes::randomRoll(-0.5f));
        rolls += CharacterAIMistakes::randomRoll(30.0f) ? 1 : 0;
    }
    EXPECT_NEAR(rolls / double(n), 0.3, 0.02);
}

TEST_F(MistakesWorld, TravelDrivesTapsOrReleasesByTheSenseItNeeds) {
    place({0.0f, 0.0f, 0.0f}, 0.0f); // facing +z
    struct Case {
        const char* name;
        glm::vec3 target;
        bool driving;
        // While driving, the flag reads the other way round: letting go with it false is expected
        // to spin the character clockwise, which suits a target on the right.
        bool clockwise;
        const char* trace; // the button as travel starts, then after each of three frames
    };
    // Exactly at the limit, where this AI still drives and CharacterAIOmbrix keeps spinning.
    const glm::vec3 tenRight = engine::angleAxis(10.0f, glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 5);
    const glm::vec3 tenLeft = engine::angleAxis(-10.0f, glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 5);
    const glm::vec3 right(5, 0, 0);
    const glm::vec3 left(-5, 0, 0);
    const Case cases[] = {
        {"exactly 10 degrees right: drive", tenRight, false, true, "1111"},
        {"exactly 10 degrees left: drive", tenLeft, false, false, "1111"},
        {"already driving at it: keep driving", tenRight, true, false, "1111"},
        {"spinning the right way (clockwise, target right): keep spinning", right, false, true, "0000"},
        {"spinning the right way (counter-clockwise, target left): keep spinning", left, false, false, "0000"},
        {"spinning the wrong way: one tap", right, false, false, "1000"},
        {"spinning the wrong way (target left): one tap", left, false, true, "1000"},
        {"driving, the release spins it right: release only", right, true, false, "0000"},
        {"driving, the release spins it right (target left): release only", left, true, true, "0000"},
        {"driving, the release spins it wrong: release, then a tap", right, true, true, "0100"},
        {"driving, the release spins it wrong (target left): release, then a tap", left, true, false, "0100"},
        {"behind, slightly right: a turn, not a drive", glm::vec3(0.1f, 0, -5), false, false, "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the button is set, since stopping lets go of it and would undo a
        // driving case.
        ai->stopPlayingAround();
        input->aiButtonDown = c.driving;
        movement->isTurningClockwise = c.clockwise;
        // travel steers by these two fields, which a plan would otherwise fill in, so the test
        // sets them itself.
        ai->myPosition = glm::vec3(0.0f);
        ai->targetPosition = c.target;
        ai->startRoutine(ai->travel());
        // Taken before a frame runs. A lone tap thus reads 1000, while a release followed by a tap
        // reads 0100, the press coming one frame later.
        std::string trace(1, button() ? '1' : '0');
        trace += buttonTrace(3);
        EXPECT_EQ(trace, c.trace);
    }
}

TEST_F(MistakesWorld, WithoutABallItAimsAtThePitchCentre) {
    place({-4.0f, 0.0f, 2.0f}, 0.0f);
    ai->currentTactic = Tactics::ChargeAtBall;
    // The plan fills in both positions before its first wait, so they can be read without running
    // a frame.
    ai->startRoutine(ai->decisionLoop());
    EXPECT_EQ(ai->myPosition, glm::vec3(-4.0f, 0.0f, 2.0f));
    EXPECT_EQ(ai->targetPosition, glm::vec3(0.0f)) << "the sensor reports the centre";
}

TEST_F(MistakesWorld, AStunKeepsTheButtonUpForItsRandomPause) {
    // This is the tactic the plan picks here, so no tactic pause or draw mixes with those of the
    // stuns.
    ai->currentTactic = Tactics::ChargeAtBall;
    ai->startPlayingAround();
    ASSERT_GE(framesUntilButton(true, 30), 0);

    engine::Random::seed(2024);
    // Float keys are fine here because the same four literals are stored and looked up.
    std::map<float, int> seen;
    const int stuns = 400;
    for (int i = 0; i < stuns; ++i) {
        float expected = 0.0f;
        {
            Peek peek;
            expected = stunPauseFor(peek.percent());
        }
        movement->stun(0.5f);
        ASSERT_FALSE(button()) << "stun " << i << ": dazed at once, button up";
        // Counts from the stun, as the button is already up: 0.5 s gives 30 frames and 3 s gives
        // 180, inside the limit of 200.
        const int frames = framesUntilButton(true, 200);
        ASSERT_EQ(frames, framesFor(expected)) << "stun " << i;
        ++seen[expected];
    }
    // The margins are wider than in the randomize test because 400 samples scatter more than
    // 20000.
    EXPECT_NEAR(seen[0.5f] / double(stuns), 0.25, 0.06);
    EXPECT_NEAR(seen[1.0f] / double(stuns), 0.15, 0.05);
    EXPECT_NEAR(seen[2.0f] / double(stuns), 0.10, 0.04);
    EXPECT_NEAR(seen[3.0f] / double(stuns), 0.50, 0.06);
}

TEST_F(MistakesWorld, ANewStunRestartsTheDazeAndAPushDoesNotDaze) {
    ai->currentTactic = Tactics::ChargeAtBall;
    ai->startPlayingAround();
    ASSERT_GE(framesUntilButton(true, 30), 0);

    movement->push();
    EXPECT_EQ(buttonTrace(5), "11111") << "a push is not a stun for the AI";

    movement->stun(1.0f);
    // 18 frames, fewer than the 30 of the shortest stun pause, so the first daze is still running
    // whatever it drew.
    eng->frames(framesFor(0.3f));
    EXPECT_FALSE(button());
    float second = 0.0f;
    {
        Peek peek;
        second = stunPauseFor(peek.percent());
    }
    movement->stun(1.0f);
    EXPECT_EQ(framesUntilButton(true, 200), framesFor(second)) << "counted from the second stun";
}

TEST_F(MistakesWorld, StoppingEndsEveryRoutineNestedOnesIncludedAndLetsGo) {
    // Facing away from the centre: any plan that got to steer would let go of the button.
    place({-3.0f, 0.0f, 0.0f}, -90.0f);
    std::uint32_t seed = 1;
    // Looks for a seed with the longest tactic pause, which is the fourth draw after the first
    // pause and the two for the side.
    for (;; ++seed) {
        engine::Random::seed(seed);
        Peek peek;
        peek.upTo3();
        peek.percent();
        peek.percent();
        if (tacticPauseFor(peek.percent()) == 0.2f) {
            break;
        }
    }
    engine::Random::seed(seed);
    ai->startPlayingAround();
    // 18 frames are past the longest first pause of 15, so the tactic has been set by now.
    eng->frames(framesFor(0.3f)); // inside the tactic pause, nested in the plan
    EXPECT_EQ(ai->currentTactic, Tactics::ChargeAtBall);
    input->aiButtonDown = true;
    ai->stopPlayingAround();
    EXPECT_FALSE(button()) << "stopping lets go";
    input->aiButtonDown = true;
    EXPECT_EQ(buttonTrace(120), std::string(120, '1')) << "no routine of the AI writes any more";

    // A stun after stopping does not wake it.
    movement->stun(1.0f);
    // Four seconds, longer than the longest stun pause of 3 s, so a daze that had begun would have
    // ended within the trace.
    EXPECT_EQ(buttonTrace(240), std::string(240, '1'));
}

TEST_F(MistakesWorld, PlaysFromEachRoundStartToItsEnd) {
    ai->currentTactic = Tactics::ChargeAtBall;
    ai->setEnabled(true); // switched on in the menus
    EXPECT_EQ(buttonTrace(60), std::string(60, '0')) << "waits for the round";

    GameController::roundStartedEvent.raise();
    EXPECT_GE(framesUntilButton(true, 30), 0);
    GameController::roundEndedEvent.raise();
    EXPECT_FALSE(button());
    // 60 frames outlast the 15 + 12 = 27 that a first plan can wait at most, so a mind still alive
    // would show up.
    EXPECT_EQ(buttonTrace(60), std::string(60, '0'));

    GameController::roundStartedEvent.raise();
    EXPECT_GE(framesUntilButton(true, 30), 0) << "and again next round";
    GameController::gameEndedEvent.raise();
    EXPECT_FALSE(button());
    EXPECT_EQ(buttonTrace(60), std::string(60, '0'));

    GameController::roundStartedEvent.raise();
    EXPECT_GE(framesUntilButton(true, 30), 0);
    ai->setEnabled(false); // a human took the seat
    EXPECT_FALSE(button());
    EXPECT_EQ(buttonTrace(60), std::string(60, '0'));
    GameController::roundStartedEvent.raise();
    EXPECT_EQ(buttonTrace(60), std::string(60, '0')) << "a disabled AI ignores the rounds";
    movement->stun(1.0f);
    EXPECT_EQ(buttonTrace(60), std::string(60, '0')) << "and the stuns";
}

TEST_F(MistakesWorld, ARoundStartWhilePlayingDoesNotStartASecondMind) {
    ai->currentTactic = Tactics::ChargeAtBall;
    ai->setEnabled(true);
    GameController::roundStartedEvent.raise();
    GameController::roundStartedEvent.raise();
    ASSERT_GE(framesUntilButton(true, 30), 0);
    // One mind: after a release from outside, exactly one plan per frame presses again, and a
    // stopped AI stays stopped.
    GameController::roundEndedEvent.raise();
    // A second mind that the round's end had missed would press the button again in this stretch.
    EXPECT_EQ(buttonTrace(30), std::string(30, '0'));
}

// A fixture of its own, because the SetUp of MistakesWorld would already have put a
// CharacterAIMistakes in the seat.
class BaseAIWorld : public AIWorld {};

TEST_F(BaseAIWorld, BaseThinkingPressesAtRandomOnceASecond) {
    CharacterAI* ai = makeSeat<CharacterAI>();
    engine::Random::seed(7);
    std::string expected;
    {
        Peek peek;
        // Six draws for six decisions: the first falls inside startPlayingAround, before a frame
        // runs, and the other five follow 60 frames apart.
        for (int i = 0; i < 6; ++i) {
            expected += peek.percent() > 50.0f ? '1' : '0';
        }
    }
    ai->startPlayingAround();
    std::string seen(1, button() ? '1' : '0');
    for (int i = 1; i < 6; ++i) {
        eng->frames(60);
        seen += button() ? '1' : '0';
    }
    EXPECT_EQ(seen, expected);
}

// Makes no seat in advance, so the components found in the test come from the template alone.
class PlayerTemplateWorld : public AIWorld {};

TEST_F(PlayerTemplateWorld, ThePlayerTemplateCarriesTheMainAiSwitchedOff) {
    engine::Template* tpl = engine::Resources::load("Game/Player");
    ASSERT_NE(tpl, nullptr);
    engine::GameObject* object = engine::instantiate(*tpl);
    auto* seat = object->getComponent<Player>();
    auto* ai = object->getComponent<CharacterAIMistakes>();
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(seat->characterAI.get(), ai) << "the seat's AI is the template's, not one added later";
    EXPECT_FALSE(ai->enabled()) << "a new seat is played by a human";
    EXPECT_EQ(ai->playerInput.get(), object->getComponent<PlayerInput>());
    EXPECT_EQ(ai->myPlayer.get(), seat);
}
