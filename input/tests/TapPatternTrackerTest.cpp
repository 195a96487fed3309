/*
 * Plays a tap pattern against TapPatternTracker in a frame-stepped engine. After a start tap come
 * beats of two kinds: one must be tapped within its window, the other must pass untouched. A
 * mistake starts a five-second lock, and finishing the pattern raises a static event that the
 * fixture counts. The tests read the beats the tracker generated and time their taps from those,
 * so they do not depend on particular durations.
 */
#include "input/TapPatternTracker.h"

#include "util/Timer.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {
// Must match the engine's frame step, as seconds() turns time into frames with it.
constexpr int FPS = 60;

class TapPatternTrackerTest : public ::testing::Test {
protected:
    // The completion event is static, so handlers of an earlier test would still be on it; it is
    // cleared before the new tracker exists and again in TearDown.
    void SetUp() override {
        TapPatternTracker::patternCompletedEvent.clear();
        eng = std::make_unique<engine::Engine>(engine::Engine::Config{});
        tracker = engine::createObject("Dev access")->addComponent<TapPatternTracker>();
        eng->runFrame();
        TapPatternTracker::patternCompletedEvent.add(this, [this] { ++completed; });
    }
    void TearDown() override {
        eng.reset();
        TapPatternTracker::patternCompletedEvent.clear();
        TapPatternTracker::isTrackingDisabled = false;
        engine::Time::setTimeScale(1.0f);
    }

    void seconds(float s) {
        // Rounding keeps a product such as 4.9 * 60 at 294 frames even if the float lands slightly
        // below it.
        const int n = static_cast<int>(std::lround(s * FPS));
        for (int i = 0; i < n; ++i) {
            eng->runFrame();
        }
    }
    // Slot 0 holds a null pointer for the start tap, so i must be at least 1; an index past the
    // end throws from at().
    const TapPatternTracker::TapPatternBeat& beat(int i) const { return *tracker->beats.at(i); }
    // The first beat of the given kind after the start.
    int firstBeat(bool avoid) const {
        for (int i = 1; i < tracker->beatCount; ++i) {
            if (beat(i).isAvoidBeat() == avoid) {
                return i;
            }
        }
        return -1;
    }
    // Taps the pattern from its start tap up to (not including) beat `stopBefore`, keeping time.
    void playUpTo(int stopBefore) {
        // Leaves the tracker with beat stopBefore open. Avoid beats are waited out with two frames
        // to spare; the others are tapped halfway through their window, far from both edges.
        tracker->tap();
        for (int i = 1; i < stopBefore; ++i) {
            if (beat(i).isAvoidBeat()) {
                seconds(beat(i).duration + 2.0f / FPS);
            } else {
                seconds(beat(i).duration * 0.5f);
                tracker->tap();
            }
        }
    }
    void playAll() { playUpTo(tracker->beatCount); }
    // A timer that does not exist counts as not running.
    bool timerRunning() const { return tracker->timer.get() && tracker->timer.get()->isRunning(); }

    std::unique_ptr<engine::Engine> eng;
    TapPatternTracker* tracker = nullptr;
    int completed = 0;
};
} // namespace

TEST_F(TapPatternTrackerTest, SevenBeatsAfterTheStartTapBothKindsUsed) {
    TapPatternTracker::enableTracking();
    tracker->tap();
    // The count includes the empty slot 0, so eight entries mean seven beats.
    ASSERT_EQ(tracker->beatCount, 8);
    ASSERT_EQ(tracker->beats.size(), 8u);
    EXPECT_EQ(tracker->beats[0], nullptr);
    EXPECT_GT(firstBeat(true), 0);
    EXPECT_GT(firstBeat(false), 0);
    for (int i = 1; i < 8; ++i) {
        EXPECT_GT(beat(i).duration, 0.0f) << i;
    }
    EXPECT_EQ(tracker->timer.get()->gameObject().name(), "TapPatternTimer");
    EXPECT_EQ(tracker->timer.get()->transform().parent(), &tracker->transform());
}

TEST_F(TapPatternTrackerTest, TheRightRhythmCompletesOnceAndResets) {
    TapPatternTracker::enableTracking();
    tracker->tap(); // builds the pattern; the attempt is dropped again below
    // Takes the tracker back to the start, so that the first tap in playAll counts as a start tap
    // and not as an answer to beat 1.
    tracker->clearCooldown();
    playAll();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tracker->currentIndex, 0);
    EXPECT_FALSE(tracker->isCoolingDown);
    EXPECT_FALSE(timerRunning());
    // A second attempt straight away works as well.
    playAll();
    EXPECT_EQ(completed, 2);
}

TEST_F(TapPatternTrackerTest, ANewTrackerStartsWithTrackingOffSoTapsDoNothing) {
    // TearDown leaves the flag false, so it is the new tracker that switches tracking off. This is
    // why the other tests call enableTracking first.
    EXPECT_TRUE(TapPatternTracker::isTrackingDisabled);
    tracker->tap();
    EXPECT_FALSE(timerRunning());
    EXPECT_FALSE(tracker->isCoolingDown);
    EXPECT_EQ(tracker->currentIndex, 0);
}

TEST_F(TapPatternTrackerTest, ATapInAnAvoidWindowLocksForFiveSecondsOfRealTime) {
    TapPatternTracker::enableTracking();
    tracker->tap(); // builds the pattern
    // Beat 1 runs out untapped, then five seconds of lock pass with 0.2 s to spare. This relies on
    // beat 1 being one to tap, since an avoid beat would simply advance.
    seconds(beat(1).duration + 5.2f); // that attempt fails and its lock runs out
    ASSERT_FALSE(tracker->isCoolingDown);
    const int avoid = firstBeat(true);
    playUpTo(avoid);
    ASSERT_EQ(tracker->currentIndex, avoid);
    tracker->tap();
    EXPECT_TRUE(tracker->isCoolingDown);
    // The lock counts real time: a paused game does not hold it up.
    engine::Time::setTimeScale(0.0f);
    // 4.9 s is just inside the lock; the next 0.2 s bring it to 5.1 s.
    seconds(4.9f);
    EXPECT_TRUE(tracker->isCoolingDown);
    seconds(0.2f);
    EXPECT_FALSE(tracker->isCoolingDown);
    EXPECT_EQ(tracker->currentIndex, 0);
    playAll();
    EXPECT_EQ(completed, 1);
}

TEST_F(TapPatternTrackerTest, AMissedDoWindowFailsAndAPassedAvoidWindowAdvances) {
    TapPatternTracker::enableTracking();
    tracker->tap();
    tracker->clearCooldown();
    const int avoid = firstBeat(true);
    playUpTo(avoid);
    seconds(beat(avoid).duration + 2.0f / FPS);
    EXPECT_EQ(tracker->currentIndex, avoid + 1);
    EXPECT_FALSE(tracker->isCoolingDown);

    // The beat after the first avoid beat has to be one to tap, otherwise letting it pass would
    // not fail.
    const int doBeat = tracker->currentIndex;
    ASSERT_FALSE(beat(doBeat).isAvoidBeat());
    seconds(beat(doBeat).duration + 2.0f / FPS);
    EXPECT_TRUE(tracker->isCoolingDown);
    EXPECT_EQ(completed, 0);
}

TEST_F(TapPatternTrackerTest, EveryTapDuringTheLockStartsItAgain) {
    TapPatternTracker::enableTracking();
    tracker->tap();
    seconds(beat(1).duration + 0.1f); // the first window goes by without a tap
    ASSERT_TRUE(tracker->isCoolingDown);
    // The waits add up to 12.9 s, far beyond one lock, so it can still be on only if both taps
    // restarted it.
    seconds(4.0f);
    tracker->tap();
    seconds(4.0f);
    tracker->tap();
    seconds(4.9f);
    EXPECT_TRUE(tracker->isCoolingDown);
    seconds(0.2f);
    EXPECT_FALSE(tracker->isCoolingDown);
}

TEST_F(TapPatternTrackerTest, TapsWhileDisabledRestartARunningLockOnly) {
    TapPatternTracker::enableTracking();
    tracker->tap();
    seconds(beat(1).duration + 0.1f);
    ASSERT_TRUE(tracker->isCoolingDown);
    TapPatternTracker::disableTracking();
    // 3.0 s and 4.9 s make 7.9 s, so the lock outlives its five seconds only because the tap
    // between them restarted it, even with tracking off.
    seconds(3.0f);
    tracker->tap();
    seconds(4.9f);
    EXPECT_TRUE(tracker->isCoolingDown);
    seconds(0.2f);
    EXPECT_FALSE(tracker->isCoolingDown);
    // Lock over and tracking off: a tap starts nothing.
    tracker->tap();
    EXPECT_FALSE(timerRunning());
    EXPECT_EQ(completed, 0);
}

TEST_F(TapPatternTrackerTest, SwitchingTrackingOffMidAttemptFailsAtTheNextBeat) {
    TapPatternTracker::enableTracking();
    tracker->tap();
    // Half of beat 1's window is where a tap would normally be right; with tracking switched off
    // the same tap fails the attempt.
    seconds(beat(1).duration * 0.5f);
    TapPatternTracker::disableTracking();
    tracker->tap();
    EXPECT_TRUE(tracker->isCoolingDown);
    EXPECT_EQ(completed, 0);
}
