/*
 * Tests the countdown timer by stepping an engine frame by frame and noting which callbacks ran.
 * setTimer() arms a timer, the frame step counts it down, and on expiry the timerReachedZero
 * listeners are called. A new timer spends its first frame starting, so a helper runs that frame
 * before a test arms it. The global pause and resume events are static and outlive each engine, so
 * the fixture empties them before it builds the next one.
 */
#include "util/Timer.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {
// The frame counts in these tests rest on this step: 0.5 s is 30 frames.
constexpr float kFrame = 1.0f / 60.0f;

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Timer::globalPauseEvent.clear();
        Timer::globalResumeEvent.clear();
        eng = std::make_unique<engine::Engine>(engine::Engine::Config{});
        eng->runFrame(); // a frame number above zero
    }
    // Members are destroyed in reverse order, so `calls` would go before `eng`. Resetting here
    // ends the engine while the list its callbacks write to still exists.
    void TearDown() override { eng.reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng->runFrame();
        }
    }
    // A timer that has been through its first frame (started), so it steps from the next one.
    Timer* startedTimer() {
        Timer* t = Timer::create();
        eng->runFrame();
        return t;
    }

    std::unique_ptr<engine::Engine> eng;
    std::vector<std::string> calls;
};
} // namespace

TEST_F(TimerTest, GameTimeFreezesAtTimeScaleZeroAndRealTimeRunsOn) {
    Timer* game = startedTimer();
    Timer* real = startedTimer();
    real->ignoreTimeScale = true;
    game->setTimer(0.5f, [&] { calls.push_back("game"); }, false);
    real->setTimer(0.5f, [&] { calls.push_back("real"); }, false);
    engine::Time::setTimeScale(0.0f);
    // These 60 frames are about 1 s of real time, enough for the real-time timer. The game-time
    // one has not moved from 0.5.
    frames(60);
    EXPECT_THAT(calls, ElementsAre("real"));
    EXPECT_TRUE(game->isRunning());
    EXPECT_FLOAT_EQ(game->timeLeft(), 0.5f);
    engine::Time::setTimeScale(1.0f);
    frames(40);
    EXPECT_THAT(calls, ElementsAre("real", "game"));
}

TEST_F(TimerTest, ZeroDurationFiresAtTheNextStepNotInsideSetTimer) {
    Timer* t = startedTimer();
    // Even with no time to wait, the callback is left to the next step, so the code after
    // setTimer() runs before it.
    t->setTimer(0.0f, [&] { calls.push_back("fired"); }, false);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(t->isRunning());
    frames(1);
    EXPECT_THAT(calls, ElementsAre("fired"));
    EXPECT_FALSE(t->isRunning());
}

TEST_F(TimerTest, ExpiryClearsStateBeforeListenersRunAndDropsThemAfterwards) {
    Timer* t = startedTimer();
    bool seenRunning = true;
    float seenLeft = -1.0f;
    t->setTimer(0.1f, [&] {
        // The callback reads the timer while it expires: it must already count as stopped with
        // nothing left, so that a listener can arm it again.
        seenRunning = t->isRunning();
        seenLeft = t->timeLeft();
    }, false);
    frames(10);
    EXPECT_FALSE(seenRunning);
    EXPECT_EQ(seenLeft, 0.0f);
    // A finished one-shot timer drops its listeners, so arming it again does not call old ones.
    EXPECT_EQ(t->timerReachedZero.listenerCount(), 0);
}

TEST_F(TimerTest, LoopingTimerReloadsFromItsExpiryFrame) {
    Timer* t = startedTimer();
    int fired = 0;
    t->setTimer(0.125f, [&] { ++fired; }, true);
    // Each period starts afresh at its expiry frame: 7.5 frames round up to 8, the excess dropped.
    frames(60);
    // 60 frames hold seven periods of 8 frames. Carrying the excess over would have given eight
    // periods of 7.5.
    EXPECT_EQ(fired, 7);
    EXPECT_TRUE(t->isRunning());
    EXPECT_FLOAT_EQ(t->lastTimerWait(), 0.125f);
}

TEST_F(TimerTest, ArmedAndExpiredInOneFrameNeitherLoopsNorForgetsItsListener) {
    // Arms the timer from inside an update, then clears its pointer so that this happens only
    // once.
    struct Arming : engine::Component {
        Timer* timer = nullptr;
        int* fired = nullptr;
        bool looping = false;
        void update() override {
            if (timer && fired) {
                // Half a frame is less than one step, so the timer's own update later in the same
                // frame already takes it past zero.
                timer->setTimer(kFrame * 0.5f, [f = fired] { ++*f; }, looping);
                timer = nullptr;
            }
        }
    };
    for (bool looping : {true, false}) {
        int fired = 0;
        Timer* t = nullptr;
        engine::GameObject* o = engine::createObject("Arming");
        Arming* arming = o->addComponent<Arming>(); // updates before the timer made after it
        t = Timer::create();
        arming->timer = t;
        arming->fired = &fired;
        arming->looping = looping;
        frames(1); // both start
        frames(1); // armed, then stepped past zero in the same frame
        EXPECT_EQ(fired, 1);
        EXPECT_FALSE(t->isRunning());
        // Expiry in the arming frame is a special case: the listener is called once but stays
        // registered, and even a looping timer stops.
        EXPECT_EQ(t->timerReachedZero.listenerCount(), 1) << "looping " << looping;
        frames(10);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(TimerTest, AListenerMayReArmItsOwnTimer) {
    Timer* t = startedTimer();
    t->setTimer(0.05f, [&] {
        calls.push_back("first");
        // The listener turns a looping timer into a single 0.2 s run. The expiry step must not
        // reload the old 0.05 s loop over these new settings.
        t->setTimer(0.2f, [&] { calls.push_back("second"); }, false);
    }, true);
    frames(5);
    EXPECT_THAT(calls, ElementsAre("first"));
    EXPECT_FALSE(t->isLooping());
    frames(20);
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    frames(30);
    EXPECT_THAT(calls, ElementsAre("first", "second"));
}

TEST_F(TimerTest, ResetClearInsideAListenerStopsALoop) {
    Timer* t = startedTimer();
    int fired = 0;
    t->setTimer(0.05f, [&] {
        ++fired;
        // The loop must not be reloaded once the listener has reset the timer. Thirty frames would
        // otherwise hold several more periods.
        t->resetClear();
    }, true);
    frames(30);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(t->isRunning());
}

TEST_F(TimerTest, ImmediateFinishRunsEvenWhenIdleButForceOnlyWhenRunning) {
    Timer* t = startedTimer();
    int fired = 0;
    t->setTimer(0.05f, [&] { ++fired; }, true);
    // This also removes the listener that setTimer() added. Only the one added by hand below
    // remains, so the count ends at 1 and not 2.
    t->resetClear();
    t->timerReachedZero.add(&fired, [&] { ++fired; });
    // The forced variant does nothing on an idle timer, while immediateFinish() calls the
    // listeners in either state.
    t->forceImmediateFinish();
    EXPECT_EQ(fired, 0);
    t->immediateFinish();
    EXPECT_EQ(fired, 1);

    // An idle looping timer restarts with its last duration.
    Timer* loop = startedTimer();
    int loops = 0;
    loop->setTimer(0.3f, [&] { ++loops; }, true);
    frames(1);
    // Stopping it this way keeps the loop flag and the last duration, so finishing it by hand can
    // start another full 0.3 s.
    loop->setIsRunning(false);
    loop->immediateFinish();
    EXPECT_EQ(loops, 1);
    EXPECT_TRUE(loop->isRunning());
    EXPECT_FLOAT_EQ(loop->timeLeft(), 0.3f);
}

TEST_F(TimerTest, PauseKeepsTimeLeftAndSetTimerKeepsPause) {
    Timer* t = startedTimer();
    t->setTimer(1.0f, nullptr, false);
    frames(6);
    const float left = t->timeLeft();
    t->pause();
    frames(120);
    EXPECT_FLOAT_EQ(t->timeLeft(), left);
    // Arming sets a new duration but leaves the pause in place, so the timer does not count until
    // resume() is called.
    t->setTimer(2.0f, nullptr, false);
    EXPECT_TRUE(t->paused());
    t->resume();
    frames(6);
    EXPECT_LT(t->timeLeft(), 2.0f);
}

TEST_F(TimerTest, WithoutListenerItIsABusyFlagForItsDuration) {
    Timer* t = startedTimer();
    t->setTimer(0.3f, nullptr, false);
    // 0.3 s is 18 frames. Checking after 17 and 19 leaves a frame on each side for float rounding.
    frames(17);
    EXPECT_TRUE(t->isRunning());
    frames(2);
    EXPECT_FALSE(t->isRunning());
}

TEST_F(TimerTest, GlobalPauseAndResumeReachEveryTimerThatHasNotOptedOut) {
    Timer* a = startedTimer();
    Timer* b = startedTimer();
    Timer* solo = startedTimer();
    Timer* optedOut = startedTimer();
    optedOut->setGloballyPauseable(false);
    solo->pause(); // paused on its own before the global pause

    Timer::globalPause();
    EXPECT_TRUE(a->paused());
    EXPECT_TRUE(b->paused());
    EXPECT_FALSE(optedOut->paused());

    Timer::globalResume();
    EXPECT_FALSE(a->paused());
    EXPECT_FALSE(b->paused());
    // A global resume does not remember who paused a timer, so one paused on its own is resumed
    // too.
    EXPECT_FALSE(solo->paused());
    // With nothing paused, the three pausable timers wait for the pause event and none for the
    // resume event. The timer that opted out is on neither list.
    EXPECT_EQ(Timer::globalPauseEvent.listenerCount(), 3);
    EXPECT_EQ(Timer::globalResumeEvent.listenerCount(), 0);

    // Each timer is subscribed at most once, whatever the sequence.
    a->pause();
    a->pause();
    a->resume();
    a->setGloballyPauseable(true);
    EXPECT_EQ(Timer::globalPauseEvent.listenerCount(), 3);
}

TEST_F(TimerTest, DestroyedTimerLeavesTheBroadcasts) {
    Timer* a = startedTimer();
    startedTimer();
    a->destroy();
    // The destruction needs a frame to complete. After it, only the second timer is still
    // subscribed.
    frames(1);
    EXPECT_EQ(Timer::globalPauseEvent.listenerCount(), 1);
    Timer::globalPause(); // must not reach the freed timer
}

TEST_F(TimerTest, SelfDestructingTimerCallsThenRemovesItsObject) {
    int fired = 0;
    // Unlike setTimer(), a duration of 0 is refused here: no timer is made and the callback is not
    // run, which is why the final count is 1 and not 2. A missing callback is refused as well.
    EXPECT_EQ(Timer::doThisAndSelfDestruct(0.0f, [&] { ++fired; }), nullptr);
    EXPECT_EQ(Timer::doThisAndSelfDestruct(1.0f, nullptr), nullptr);
    Timer* t = Timer::doThisAndSelfDestruct(0.2f, [&] { ++fired; });
    ASSERT_NE(t, nullptr);
    EXPECT_NE(engine::findObject("Timer-AutoDestruct"), nullptr);
    // The call is due after 12 frames. The rest leave room for the timer's first frame and for the
    // removal of its object.
    frames(20);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(engine::findObject("Timer-AutoDestruct"), nullptr);
}
