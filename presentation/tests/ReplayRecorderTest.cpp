// The goal replay's ring: a fixed size whatever the round's length, the last seconds kept in
// order, a goal set aside with a little of the ball in the net, and blended playback.
#include "presentation/ReplayPlayer.h"
#include "presentation/ReplayRecorder.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Testing.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Members are built in the order they are declared, so the engine is there before createObject
// makes the ball.
struct Stage {
    engine::testing::TestEngine eng;
    engine::GameObject* ball = engine::createObject("Ball");
    ReplayCast cast() const {
        ReplayCast c;
        c.ball = &ball->transform();
        return c;
    }
};

} // namespace

TEST(ReplayRecorder, StaysWithinItsBoundAndKeepsTheLastSecondsInOrder) {
    static_assert(ReplayRecorder::memoryBound() < 1024 * 1024, "well under the 5 MB budget");
    Stage stage;
    ReplayRecorder r;
    r.beginRound(stage.cast());
    float now = 0.0f;
    // 1200 samples, with the ball's x equal to the game time, so a frame's position can be checked
    // against its own time stamp.
    for (int i = 0; i < 60 * 20; ++i) { // a 20 s round
        now += FRAME;
        stage.ball->transform().setPosition(glm::vec3(now, 0.5f, 0.0f));
        r.sample(now);
    }
    EXPECT_EQ(r.framesInRing(), ReplayRecorder::CAPACITY);
    r.goalScored(now);
    r.roundEnded();
    EXPECT_TRUE(r.recording()) << "the ball is followed into the net a little longer";
    // One more second of samples, without finishGoal: the recorder has to end the goal by itself.
    // The ball now stands still while time goes on, so below x is compared with time for the first
    // kept frame alone.
    for (int i = 0; i < 60; ++i) {
        now += FRAME;
        r.sample(now);
    }
    EXPECT_FALSE(r.recording());
    ASSERT_TRUE(r.hasGoal());
    const auto& goal = r.lastGoal();
    EXPECT_NEAR(goal.back().time - goal.front().time, ReplayRecorder::SECONDS, 2 * FRAME);
    for (std::size_t i = 1; i < goal.size(); ++i) {
        ASSERT_LT(goal[i - 1].time, goal[i].time);
    }
    EXPECT_TRUE(goal.back().ballShown);
    EXPECT_NEAR(goal.front().ball.position.x, goal.front().time, 1e-3f);
}

TEST(ReplayRecorder, ARoundWithoutAGoalKeepsTheGoalBefore) {
    Stage stage;
    ReplayRecorder r;
    r.beginRound(stage.cast());
    for (int i = 1; i <= 120; ++i) {
        r.sample(static_cast<float>(i) * FRAME);
    }
    // 2.0 is the time of the last sample, 120 / 60. finishGoal then closes the goal without
    // waiting for the frames after it.
    r.goalScored(2.0f);
    r.finishGoal();
    const float goalEnd = r.lastGoal().back().time;
    r.beginRound(stage.cast());
    for (int i = 1; i <= 120; ++i) {
        r.sample(10.0f + static_cast<float>(i) * FRAME);
    }
    // This round had no goalScored, so neither roundEnded nor finishGoal may replace the goal kept
    // from the first round.
    r.roundEnded(); // the ball left the arena
    r.finishGoal();
    EXPECT_FALSE(r.recording());
    EXPECT_FLOAT_EQ(r.lastGoal().back().time, goalEnd);
    r.clear();
    EXPECT_FALSE(r.hasGoal());
}

TEST(ReplayRecorder, SamplesOnGameTimeSoAFrozenOrFastScreenAddsNothing) {
    Stage stage;
    ReplayRecorder r;
    r.beginRound(stage.cast());
    r.sample(1.0f);
    for (int i = 0; i < 50; ++i) {
        r.sample(1.0f); // time scale 0
        // 4 ms after the kept sample is too soon for another one, however often it is asked.
        r.sample(1.0f + 0.004f); // a 240 Hz screen
    }
    EXPECT_EQ(r.framesInRing(), 1);
}

TEST(ReplayPlayer, BlendsBetweenSamplesAndPutsTheLiveSceneBackUnnoticed) {
    Stage stage;
    ReplayRecorder r;
    r.beginRound(stage.cast());
    for (int i = 0; i <= 60; ++i) {
        stage.ball->transform().setPosition(glm::vec3(static_cast<float>(i), 0.5f, 0.0f));
        r.sample(static_cast<float>(i) * FRAME);
    }
    r.goalScored(1.0f);
    r.finishGoal();
    engine::Transform& ball = stage.ball->transform();
    ball.setPosition(glm::vec3(-3.0f, 0.5f, 2.0f));
    // Taken after the live position is set, so a later difference could come from the player
    // alone.
    const std::uint64_t version = ball.changeVersion();

    ReplayPlayer p;
    p.start(r.lastGoal(), r.lastGoalCast());
    ASSERT_TRUE(p.playing());
    EXPECT_NEAR(p.length(), 1.0f, 1e-4f);
    // Halfway between sample 10 (x = 10) and sample 11 (x = 11), so an even blend gives x = 10.5.
    p.advance(10.5f * FRAME);
    const ReplayFrame f = p.current();
    EXPECT_NEAR(f.ball.position.x, 10.5f, 1e-3f);
    p.show(f);
    EXPECT_NEAR(ball.position().x, 10.5f, 1e-3f);
    EXPECT_EQ(ball.changeVersion(), version) << "physics must not see the picture's placement";
    p.putBack();
    EXPECT_EQ(ball.position(), glm::vec3(-3.0f, 0.5f, 2.0f));
    EXPECT_EQ(ball.changeVersion(), version);
    // Two more seconds run past the replay's one second, and advance reports that with false.
    EXPECT_FALSE(p.advance(2.0f)) << "the end";
}
