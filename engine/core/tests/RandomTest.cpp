/*
 * Checks that Random replays a sequence from a seed or a saved state, and that its ranges keep
 * their bounds, including empty and reversed ones.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Random;

std::vector<float> draw(int n) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(Random::value());
    }
    return v;
}

TEST(RandomTest, RestoringTheStateReplaysTheSameDraws) {
    Random::seed(42);
    draw(7);
    const Random::State saved = Random::state();
    const std::vector<float> first = draw(20);
    Random::setState(saved);
    EXPECT_EQ(draw(20), first);
    Random::seed(42);
    const std::vector<float> fromSeed = draw(27);
    // Seed 42 gives 27 draws; dropping the 7 made before the save leaves the same 20.
    EXPECT_EQ(std::vector<float>(fromSeed.begin() + 7, fromSeed.end()), first);
}

TEST(RandomTest, IntRangeExcludesTheTopAndFloatRangeStaysInside) {
    Random::seed(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::range(0, 4);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 4);
        sawLow |= n == 0;
        const float f = Random::range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::range(5, 5), 5);
    // With no number between the bounds, the lower argument comes back, even when the range is
    // reversed.
    EXPECT_EQ(Random::range(5, 2), 5);
    EXPECT_EQ(Random::range(-3, -2), -3);
}

TEST(RandomTest, AnAllZeroStateIsRepairedRatherThanStuck) {
    Random::setState(Random::State{});
    // One draw may be zero by chance, so two are combined; a stuck generator would give zero for
    // both.
    EXPECT_NE(Random::next() | Random::next(), 0u);
}

} // namespace
