// Wall-clock timers that survive restarts, on a clock the test moves.
#include "TestDataFolder.h"
#include "persistence/DateTimer.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;
using TimePoint = DateTimer::TimePoint;

class DateTimerTest : public TestDataFolder {
protected:
    void SetUp() override {
        TestDataFolder::SetUp();
        DateTimer::setClock([this] {
            return wallAtBoot + std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::duration<double>(engine::Time::timePrecise()));
        });
        boot();
    }
    void TearDown() override {
        eng.reset();
        DateTimer::setClock({});
        TestDataFolder::TearDown();
    }
    // A fresh game run whose wall clock starts at `wallAtBoot`.
    void boot() {
        eng.reset();
        eng = std::make_unique<engine::Engine>(engine::Engine::Config{});
    }
    void seconds(float s) { eng->run(static_cast<int>(s * 60.0f + 0.5f)); }
    // A timer attached to the record "egg" (a fresh one fires at once; that is not counted).
    DateTimer* timerOnRecord() {
        DateTimer* t = DateTimer::create();
        t->load("egg");
        t->elapsedEvent.add(&elapsed, [this] { ++elapsed; });
        return t;
    }

    TimePoint wallAtBoot = TimePoint{std::chrono::duration_cast<std::chrono::microseconds>(1'800'000'000s)};
    std::unique_ptr<engine::Engine> eng;
    int elapsed = 0;
    int oneOff = 0;
};

TEST_F(DateTimerTest, AfterARestartTheTimerReArmsForTheTimeLeftAndFiresOnceWithoutItsCallback) {
    DateTimer* t = timerOnRecord();
    t->setTimer(10s, [this] { ++oneOff; });
    t->save();

    wallAtBoot += 4s; // the game was closed for 4 s
    boot();
    DateTimer* again = timerOnRecord();
    EXPECT_TRUE(again->isRunning());
    EXPECT_EQ(again->triggerDateTime, wallAtBoot + 6s);
    seconds(5.5f);
    EXPECT_EQ(elapsed, 0);
    seconds(5.0f);
    EXPECT_EQ(elapsed, 1);
    EXPECT_EQ(oneOff, 0);
    EXPECT_FALSE(again->isRunning());
    seconds(20.0f);
    EXPECT_EQ(elapsed, 1);
}

TEST_F(DateTimerTest, LoadAfterTheTargetReportsTheElapseDuringLoadAndStartsNothing) {
    DateTimer* before = timerOnRecord();
    before->setTimer(1h, nullptr);
    before->save();

    wallAtBoot += 2h;
    boot();
    DateTimer* t = DateTimer::create();
    int duringLoad = 0;
    t->elapsedEvent.add(&duringLoad, [&] { ++duringLoad; });
    t->load("egg");
    EXPECT_EQ(duringLoad, 1);
    EXPECT_FALSE(t->isRunning());
    EXPECT_EQ(t->minutesRemaining(), DateTimer::REMAINING_TIME_ERROR_VALUE);
    EXPECT_EQ(t->hoursRemaining(), DateTimer::REMAINING_TIME_ERROR_VALUE);
}

TEST_F(DateTimerTest, AClockPutForwardFiresAtTheNextCheckAndAClockPutBackWaitsForTheTarget) {
    DateTimer* t = timerOnRecord();
    t->setTimer(1h, nullptr);
    seconds(1.0f);
    wallAtBoot += 2h; // the clock is put forward while the game runs
    seconds(3.0f);
    EXPECT_EQ(elapsed, 0); // the next look is 5 s after the first
    seconds(1.5f);
    EXPECT_EQ(elapsed, 1);

    t->setTimer(1h, nullptr);
    seconds(1.0f);
    wallAtBoot -= 24h; // put back a day: the target is now a day and an hour away
    seconds(60.0f);
    EXPECT_EQ(elapsed, 1);
    EXPECT_TRUE(t->isRunning());
    EXPECT_EQ(t->hoursRemaining(), 1); // whole days are not counted
    wallAtBoot += 25h;
    seconds(5.5f);
    EXPECT_EQ(elapsed, 2);
}

TEST_F(DateTimerTest, RemainingTimeRoundsUpAndIgnoresWholeDays) {
    struct Case {
        std::chrono::seconds left;
        int minutes, hours;
    };
    const Case cases[] = {
        {150s, 3, 1},             // 2 min 30 s
        {70min, 11, 2},           // 1 h 10 min
        {26h + 5min + 1s, 6, 3},  // a day and 2 h 5 min
    };
    DateTimer* t = timerOnRecord();
    for (const Case& c : cases) {
        t->setTimer(c.left, nullptr);
        EXPECT_EQ(t->minutesRemaining(), c.minutes) << c.left.count();
        EXPECT_EQ(t->hoursRemaining(), c.hours) << c.left.count();
    }
}

TEST_F(DateTimerTest, AFreshRecordCountsAsElapsedAndATimerReArmedAfterAnElapseIsPendingAfterARestart) {
    DateTimer* t = DateTimer::create();
    t->load("egg");
    EXPECT_TRUE(t->isElapsed());
    t->setTimer(30s, nullptr);
    t->save();
    EXPECT_FALSE(t->record()->isElapsed);

    boot();
    DateTimer* again = timerOnRecord();
    EXPECT_EQ(elapsed, 0);
    EXPECT_TRUE(again->isRunning());
}

TEST_F(DateTimerTest, ALoopingTimerStartsAgainWithItsSpan) {
    DateTimer* t = timerOnRecord();
    t->isLooping = true;
    t->setTimer(8s, [this] { ++oneOff; });
    seconds(31.0f); // looks at 0, 5, 10 (fires), 15, 20 (fires), 25, 30 (fires)
    EXPECT_EQ(elapsed, 3);
    EXPECT_EQ(oneOff, 3);
    EXPECT_TRUE(t->isRunning());
}

} // namespace
