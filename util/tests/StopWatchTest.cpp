/*
 * Tests the stopwatch's text formats and how it counts over engine frames. The watch is one shared
 * instance that is made when first asked for, so the timing tests destroy it once their engine
 * exists and begin with a paused watch at zero.
 */
#include "util/StopWatch.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(StopWatchFormat, MinutesSecondsHundredths) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Zero is shown as dashes. 3725 s is 62 min 5 s, and whole hours are dropped, which leaves
    // 02:05. Hundredths are cut off and not rounded, so 59.999 stays below a minute.
    for (const Case& c : {Case{0.0f, "--:--:--"}, Case{75.5f, "01:15:50"}, Case{3725.0f, "02:05:00"},
                          Case{9.25f, "00:09:25"}, Case{59.999f, "00:59:99"}}) {
        EXPECT_EQ(StopWatch::getTimeString(c.seconds), c.text) << c.seconds;
    }
}

TEST(StopWatch, CountsGameTimeOnlyWhileStartedAndUnpaused) {
    engine::Engine eng;
    StopWatch::destroyInstance();
    EXPECT_FLOAT_EQ(StopWatch::getTimeFloat(), 0.0f); // made on demand, paused
    eng.run(30);
    EXPECT_FLOAT_EQ(StopWatch::getTimeFloat(), 0.0f);

    // The argument is the time to start from, so 0.25 s of frames gives 9.25 and not 0.25.
    StopWatch::start(9.0f);
    eng.run(15); // 0.25 s
    EXPECT_NEAR(StopWatch::getTimeFloat(), 9.25f, 1e-3f);
    // The short form leaves out the minutes and shows seconds and hundredths.
    EXPECT_EQ(StopWatch::getTimeStringShort(), "09:25");
    StopWatch::recordCurrentTime();

    StopWatch::stop();
    StopWatch::resume(); // clears pause but does not restart a stopped watch
    eng.run(30);
    EXPECT_NEAR(StopWatch::getTimeFloat(), 9.25f, 1e-3f);
    {
        engine::log::LogCapture log;
        StopWatch::pause();
        EXPECT_TRUE(log.contains("Timer not enabled use starttimer instead"));
    }
    // Clearing also zeroes the time recorded above, not just the running one.
    StopWatch::clear();
    EXPECT_EQ(StopWatch::getTimeFloat(), 0.0f);
    EXPECT_EQ(StopWatch::getRecordedTime(), 0.0f);
}

TEST(StopWatch, DestroyedInstanceIsRemadeFresh) {
    engine::Engine eng;
    StopWatch::destroyInstance();
    StopWatch::start(5.0f);
    eng.run(2);
    StopWatch::destroyInstance();
    // The frame completes the destruction. The next query then makes a new watch at 0, with
    // nothing kept of the old start value of 5.
    eng.runFrame();
    EXPECT_EQ(engine::findObject("StopWatch"), nullptr);
    EXPECT_FLOAT_EQ(StopWatch::getTimeFloat(), 0.0f);
    EXPECT_NE(engine::findObject("StopWatch"), nullptr);
}
