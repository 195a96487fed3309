/*
 * Runs tweens frame by frame and checks their values, their finish events and how they react to
 * time scale, pausing, reversal, delay and easing. Time is counted in frames of 1/60 s, and the
 * first frame of a tween only records its start, so a duration of 0.1 s needs about seven frames.
 * Most frame counts leave a margin around such sums. The easing and custom curve tests need no
 * frames, since they evaluate the curve or set the factor directly.
 */
#include "UiFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/UiEasing.h"
#include "engine/ui/UiTweens.h"

using engine::Time;
using engine::UiEase;
using engine::UiTweenScale;

namespace {

class UiTweenTest : public uitest::UiFixture {
protected:
    void TearDown() override {
        // The time scale is global and would carry over into the next test, which might then never
        // see its game-time tweens move.
        Time::setTimeScale(1.0f);
        UiFixture::TearDown();
    }
    engine::GameObject* thing() { return engine::createObject("Thing", &rootObject->transform()); }
    // Frames (1/60 s) until the tween's object reports finished, at most `limit`.
    int framesUntil(const bool& finished, int limit = 600) {
        // `finished` is a reference because a callback sets it while the frames run. A tween that
        // never finishes ends the loop at `limit`, so the test fails on its checks and doesn't
        // hang.
        int n = 0;
        while (!finished && n < limit) {
            eng.runFrame();
            ++n;
        }
        return n;
    }
};

TEST_F(UiTweenTest, RealTimeRunsAtTimeScaleZeroAndGameTimeWaits) {
    engine::GameObject* menu = thing();
    engine::GameObject* world = thing();
    UiTweenScale* real = UiTweenScale::begin(*menu, 0.2f, glm::vec3(2.0f));
    UiTweenScale* game = UiTweenScale::begin(*world, 0.2f, glm::vec3(2.0f));
    // Switches this tween to game time. The other keeps the default, which ignores the time scale.
    game->ignoreTimeScale = false;
    bool realDone = false;
    real->onFinished.add(this, [&] { realDone = true; });
    Time::setTimeScale(0.0f);

    const int frames = framesUntil(realDone);
    // The starting frame only notes the time, then 0.2 s of frames.
    EXPECT_GE(frames, 12);
    // 0.2 s is 12 frames, 13 with the starting one; one frame either way allows for rounding of
    // the summed time.
    EXPECT_LE(frames, 14);
    EXPECT_EQ(menu->transform().localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(real->enabled()) << "a finished once-tween disables itself";
    EXPECT_EQ(world->transform().localScale(), glm::vec3(1.0f)) << "frozen with the game";

    Time::setTimeScale(1.0f);
    bool gameDone = false;
    game->onFinished.add(this, [&] { gameDone = true; });
    framesUntil(gameDone);
    EXPECT_EQ(world->transform().localScale(), glm::vec3(2.0f));
}

TEST_F(UiTweenTest, DisablingStopsItWhereItIsAndEnablingGoesOn) {
    engine::GameObject* o = thing();
    auto* t = engine::UiTweenPosition::begin(*o, 1.0f, {100.0f, 0.0f, 0.0f});
    eng.frames(31); // half a second after the starting frame
    t->setEnabled(false);
    const float held = o->transform().localPosition().x;
    // 30 moving frames out of 60 cover half of the 100 units. At an even pace a frame is about
    // 1.67 units, so the tolerance of 2 allows for one frame more or less.
    EXPECT_NEAR(held, 50.0f, 2.0f);
    // Longer than the half second left, so a tween that kept running while disabled would have
    // reached 100 by now.
    eng.frames(60);
    EXPECT_EQ(o->transform().localPosition().x, held);
    t->setEnabled(true);
    eng.frames(5);
    EXPECT_GT(o->transform().localPosition().x, held);
}

TEST_F(UiTweenTest, ReversePlaysBackToTheStartAndResetStartsOver) {
    engine::GameObject* o = thing();
    auto* t = engine::UiTweenAlpha::begin(*o, 0.1f, 0.0f);
    o->addComponent<engine::UiWidget>();
    // The tween was begun before the object had a widget; setting the start here makes it run from
    // 1 to 0 whatever begin() found.
    t->from = 1.0f;
    int finished = 0;
    t->onFinished.add(this, [&] { ++finished; });
    eng.frames(20);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(t->value(), 0.0f);

    t->playReverse();
    eng.frames(20);
    // Arriving back at the start counts as finishing too, so the event fires once per direction.
    EXPECT_EQ(finished, 2);
    EXPECT_FLOAT_EQ(t->value(), 1.0f);
    EXPECT_FLOAT_EQ(t->tweenFactor(), 0.0f);

    t->playForward();
    // Three frames leave the tween partway, so the value 1 checked below can only come from the
    // reset, with no further frame run.
    eng.frames(3);
    t->resetToBeginning();
    EXPECT_FLOAT_EQ(t->value(), 1.0f) << "reset puts the start value back at once";
}

TEST_F(UiTweenTest, DelayWaitsBeforeMoving) {
    engine::GameObject* o = thing();
    UiTweenScale::begin(*o, 0.1f, glm::vec3(0.0f), 0.5f);
    // The delay of 0.5 s is 30 frames, so 25 frames are still inside it. After 40 in all, the
    // delay, the starting frame and the 6 frames of movement are over.
    eng.frames(25);
    EXPECT_EQ(o->transform().localScale(), glm::vec3(1.0f));
    eng.frames(15);
    EXPECT_EQ(o->transform().localScale(), glm::vec3(0.0f));
}

TEST_F(UiTweenTest, EasingsStartAtZeroEndAtOneAndKeepTheirShape) {
    for (UiEase e : {UiEase::Linear, UiEase::EaseIn, UiEase::EaseOut, UiEase::EaseInOut, UiEase::BounceIn,
                     UiEase::BounceOut}) {
        for (bool steeper : {false, true}) {
            EXPECT_NEAR(engine::UiEasing::apply(e, 0.0f, steeper), 0.0f, 1e-6f);
            EXPECT_NEAR(engine::UiEasing::apply(e, 1.0f, steeper), 1.0f, 1e-6f);
        }
    }
    EXPECT_LT(engine::UiEasing::apply(UiEase::EaseIn, 0.5f, true), engine::UiEasing::apply(UiEase::EaseIn, 0.5f));
    EXPECT_GT(engine::UiEasing::apply(UiEase::EaseOut, 0.5f, true), engine::UiEasing::apply(UiEase::EaseOut, 0.5f));
    // The bounce comes back to the ground (1) at the end of its first arc.
    EXPECT_NEAR(engine::UiEasing::apply(UiEase::BounceOut, 1.0f / 2.75f), 1.0f, 1e-5f);
    // 0.5 lies beyond 1 / 2.75 = 0.364, in the second arc, where the value has dropped below the
    // ground again.
    EXPECT_LT(engine::UiEasing::apply(UiEase::BounceOut, 0.5f), 1.0f);
}

TEST_F(UiTweenTest, CustomCurveShapesTheTween) {
    engine::GameObject* o = thing();
    auto* t = UiTweenScale::begin(*o, 1.0f, glm::vec3(3.0f));
    // Points of time and value; the last needn't be 1. At factor 0.5 the value is 1, which gives 1
    // + (3 - 1) * 1 = 3.
    t->curve = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
    t->setTweenFactor(0.5f);
    EXPECT_NEAR(o->transform().localScale().x, 3.0f, 1e-5f);
    // The function wins over the points, which are still set: its 0 puts the scale back at the
    // start value of 1.
    t->customCurve = [](float) { return 0.0f; };
    t->setTweenFactor(0.7f);
    EXPECT_NEAR(o->transform().localScale().x, 1.0f, 1e-5f);
}

} // namespace
