/*
 * Checks how frame lengths become game time, fixed steps and a leftover carry. Each test builds
 * its own engine before it creates objects or reads the static Time calls. Most of them run
 * TestEngine, whose frames last 1/60 s here unless a frame time source answers; one drives a plain
 * Engine from a clock variable. StepCounter is the probe that shows how many fixed steps ran and
 * in which frames.
 */
#include "engine/core/Find.h"
#include "engine/core/Testing.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace {

// Records what a fixed step sees from inside. The set keeps one entry for several steps in the
// same frame, so its size is the number of frames that had at least one step.
struct StepCounter : engine::Component {
    int steps = 0;
    std::set<int> framesSeen;
    float deltaInStep = 0.0f;
    void fixedUpdate() override {
        ++steps;
        framesSeen.insert(engine::Time::frameCount());
        deltaInStep = engine::Time::deltaTime();
    }
};

struct FixedStepCase {
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepTest, AccumulatesGameTimeIntoWholeSteps) {
    const FixedStepCase c = GetParam();
    engine::testing::TestEngine eng;
    auto* counter = engine::createObject("Counter")->addComponent<StepCounter>();
    engine::Time::setTimeScale(c.timeScale);
    eng.frames(c.frames);
    EXPECT_EQ(counter->steps, c.expectedSteps);
    // Frames count even when the scale is 0 and no step runs, as in the case with 120 frames.
    EXPECT_EQ(engine::Time::frameCount(), c.frames);
}

// 60 frames of 1/60 s are one second: 50 steps of 0.02 s.
INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(FixedStepCase{1.0f, 60, 50}, FixedStepCase{1.0f, 1, 0},
                                           FixedStepCase{1.0f, 2, 1}, FixedStepCase{0.0f, 120, 0},
                                           FixedStepCase{2.0f, 60, 100}, FixedStepCase{0.5f, 60, 25}),
                         [](const ::testing::TestParamInfo<FixedStepCase>& param) {
                             // Test names may hold only letters, digits and underscores, so the
                             // scale is written times ten: 0.5 and 60 frames give
                             // "scale5_frames60". The frame count keeps the three cases at scale 1
                             // apart.
                             return "scale" + std::to_string(static_cast<int>(param.param.timeScale * 10)) + "_frames" +
                                    std::to_string(param.param.frames);
                         });

TEST(TimeTest, StepsInsideOneFrameShareItsFrameNumberAndSeeTheFixedDelta) {
    engine::testing::TestEngine eng;
    auto* counter = engine::createObject("Counter")->addComponent<StepCounter>();
    engine::Time::setTimeScale(3.0f); // 0.05 s a frame: two or three steps each
    eng.frames(4);
    // Four frames of 0.05 s make 0.2 s, which is ten steps; the running totals are 2, 5, 7 and 10.
    EXPECT_EQ(counter->steps, 10);
    EXPECT_EQ(counter->framesSeen.size(), 4u);
    EXPECT_FLOAT_EQ(counter->deltaInStep, 0.02f);
    EXPECT_FALSE(engine::Time::inFixedTimeStep());
}

TEST(TimeTest, TimeScaleZeroFreezesGameTimeButNotUnscaledTime) {
    engine::testing::TestEngine eng;
    eng.frames(30);
    const float frozenAt = engine::Time::time();
    engine::Time::setTimeScale(0.0f);
    eng.frames(30);
    EXPECT_FLOAT_EQ(engine::Time::time(), frozenAt);
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    // Both halves count here: 30 running and 30 frozen frames of 1/60 s make one second.
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 1.0f, 1e-4f);
    engine::Time::setTimeScale(-1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST(TimeTest, ARealClockDrivesTheFrameTimeAndLongStallsAreCapped) {
    double now = 10.0;
    engine::Engine::Config config;
    // The clock reads the local by reference, so that variable is declared before the engine and
    // outlives it.
    config.clock = [&now] { return now; };
    engine::Engine eng(config);
    eng.runFrame();
    now += 0.1;
    eng.runFrame();
    EXPECT_NEAR(engine::Time::deltaTime(), 0.1f, 1e-5f);
    now += 5.0; // the game was stopped in a debugger
    eng.runFrame();
    EXPECT_NEAR(engine::Time::deltaTime(), config.maximumDeltaTime, 1e-5f);
    // The cap holds for the frame's delta only. Real time keeps the whole stall: 0.1 + 5.0 s since
    // the first frame at 10.0.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 5.1f, 1e-4f);
}

TEST(TimeTest, RunStopsAtTheFrameLimitOrOnQuit) {
    engine::testing::TestEngine eng;
    EXPECT_EQ(eng.run(10), 10);
    // A frame limit of 0 means no limit here, so the time limit of 1 s ends the run: 60 frames
    // less the 10 done.
    EXPECT_EQ(eng.run(0, 1.0), 50); // unscaled seconds: already 10 frames in
    eng.quit();
    EXPECT_EQ(eng.run(10), 0);
}

} // namespace

TEST(TimeTest, AFrameTimeSourceGivesTheFramesTheirLengthsAndThePhysicsItsCarry) {
    engine::testing::TestEngine eng;
    auto* counter = engine::createObject("Counter")->addComponent<StepCounter>();
    // Traced with 0.02 s steps: 0.05 gives two steps and carries 0.01, 0.013 raises that to 0.023
    // for one step and carries 0.003, and 0.0 adds nothing.
    const double lengths[] = {0.05, 0.013, 0.0};
    int asked = 0;
    eng.setFrameTimeSource([&]() -> std::optional<double> {
        return asked < 3 ? std::optional<double>(lengths[asked++]) : std::nullopt;
    });
    eng.frames(1);
    EXPECT_EQ(engine::Time::unscaledDeltaTimePrecise(), 0.05);
    EXPECT_EQ(counter->steps, 2);
    EXPECT_NEAR(eng.physicsCarry(), 0.01, 1e-6);
    eng.frames(1);
    EXPECT_EQ(engine::Time::unscaledDeltaTimePrecise(), 0.013);
    EXPECT_EQ(counter->steps, 3) << "0.01 carried and 0.013 more make one step";
    eng.frames(1);
    EXPECT_EQ(engine::Time::unscaledDeltaTimePrecise(), 0.0);
    EXPECT_EQ(counter->steps, 3);
    // Without an answer the engine's own frame length holds again.
    eng.frames(1);
    EXPECT_NEAR(engine::Time::unscaledDeltaTimePrecise(), 1.0 / 60.0, 1e-6);

    // The fourth frame brought the carry to about 0.0197, still short of a step. Setting it
    // replaces that value, and 0.0199 + 0.0002 then passes 0.02.
    eng.setPhysicsCarry(0.0199);
    eng.setFrameTimeSource([] { return std::optional<double>(0.0002); });
    eng.frames(1);
    EXPECT_EQ(counter->steps, 4) << "a carry just short of a step makes one with the next bit of time";
}
