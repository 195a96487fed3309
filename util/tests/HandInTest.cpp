/*
 * Tests a slot for a function that is handed in later. A slot is built either with two texts for
 * its log line or with a fallback function. A call goes to the function handed in last, else to
 * the fallback, else it logs the skip and returns a default value.
 */
#include "util/HandIn.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// For the input 4 these give 8, -4 and 12, so the result tells which function ran.
int doubled(int _value) { return 2 * _value; }
int negated(int _value) { return -_value; }
int tripled(int _value) { return 3 * _value; }
} // namespace

TEST(HandIn, ANeededCallNobodyHandedInLogsWhatIsSkippedAndReturnsNothing) {
    HandIn<int(int)> slot{"start-up", "ball template"};
    engine::log::LogCapture log;

    EXPECT_FALSE(slot.provided());
    EXPECT_EQ(slot.call(5), 0);
    // The skip is logged on each call, not just the first, hence two lines below.
    EXPECT_EQ(slot.call(5), 0);

    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, engine::log::Level::Info);
    EXPECT_EQ(log.lines()[0].text, "start-up: ball template not built yet, skipped");
}

TEST(HandIn, AHandedInCallReplacesTheStandInAndTheLastHandInWins) {
    HandIn<int(int)> needed{"start-up", "ball template"};
    HandIn<int(int)> withFallback{&negated};
    engine::log::LogCapture log;

    EXPECT_EQ(withFallback.call(4), -4);
    needed.provide(&doubled);
    withFallback.provide(&doubled);
    EXPECT_TRUE(needed.provided());
    EXPECT_EQ(needed.call(4), 8);
    EXPECT_EQ(withFallback.call(4), 8);

    withFallback.provide(&tripled);
    EXPECT_EQ(withFallback.call(4), 12);
    // The capture spans all calls in this test. A slot with a function or a fallback has nothing
    // to report.
    EXPECT_TRUE(log.lines().empty());
}
