/*
 * Tests the seeded random helper, the bouncing counter and the choice between singular and plural
 * texts. The random helper keeps its generator and seed in static state, so each test that uses it
 * first seeds or resets it.
 */
#include "util/RandomVelkor.h"
#include "util/StringTools.h"
#include "util/VelkorMath.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RandomVelkor, RangesOrderTheirArgumentsAndForcedResultsDoNot) {
    RandomVelkor::Initialize(5);
    for (int i = 0; i < 200; ++i) {
        // The bounds are swapped into order and the upper one is exclusive for integers, so only
        // 2, 3 and 4 can come up.
        const int v = RandomVelkor::Range(5, 2);
        EXPECT_GE(v, 2);
        EXPECT_LE(v, 4);
        const float f = RandomVelkor::Range(3.0f, -1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LT(f, 3.0f);
    }
    // Forced results take the arguments as written: the maximum is the second one less 1 (2 - 1 =
    // 1), the minimum is the first (5). The float form below subtracts nothing and gives 0.5.
    EXPECT_EQ(RandomVelkor::Range(5, 2, DebugRangeSetting::ForcedMaximum), 1);
    EXPECT_EQ(RandomVelkor::Range(5, 2, DebugRangeSetting::ForcedMinimum), 5);
    EXPECT_EQ(RandomVelkor::Range(1.5f, 0.5f, DebugRangeSetting::ForcedMaximum), 0.5f);
    // Equal bounds give that bound and are not treated as an empty range.
    EXPECT_EQ(RandomVelkor::Range(7, 7), 7);
}

TEST(RandomVelkor, ASeedRepeatsItsSequenceWhateverTheSharedGeneratorDoes) {
    RandomVelkor::Initialize(77);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) {
        first.push_back(RandomVelkor::Range(0, 1000));
        // The engine's generator is advanced in this loop only. The second loop must still match,
        // which shows that the two generators are independent.
        engine::Random::value();
    }
    RandomVelkor::setSeed(77);
    EXPECT_EQ(RandomVelkor::seed(), 77);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(RandomVelkor::Range(0, 1000), first[static_cast<std::size_t>(i)]);
    }
}

TEST(RandomVelkor, UnseededUseWarnsOnce) {
    // Earlier tests may have seeded the helper. The reset makes it unseeded again, so the warning
    // can appear here.
    RandomVelkor::reset();
    engine::log::LogCapture log;
    RandomVelkor::boolean(false);
    RandomVelkor::boolean(false);
    EXPECT_EQ(log.count("random is now initialized without seed"), 1);
}

TEST(VelkorMath, PingPongBounces) {
    struct Case {
        int current, max, expected;
    };
    // For max 3 the period is 6: 7 leaves 1, 4 is above 3 and gives 6 - 4 = 2, and 6 leaves 0.
    for (const Case& c : {Case{7, 3, 1}, Case{3, 3, 3}, Case{6, 3, 0}, Case{0, 3, 0}, Case{4, 3, 2},
                          Case{5, 0, 0}, Case{5, -2, 0}}) {
        EXPECT_EQ(VelkorMath::pingPong(c.current, c.max), c.expected) << c.current << " " << c.max;
    }
}

TEST(StringTools, CountPicksTheText) {
    // Zero and negative counts are treated alike. Without a text for "none" they take the plural.
    for (int v : {0, -1}) {
        EXPECT_EQ(StringTools::selectStringBasedOnCount(v, "goal", "goals", "no goals"), "no goals");
        EXPECT_EQ(StringTools::selectStringBasedOnCount(v, "goal", "goals"), "goals");
    }
    EXPECT_EQ(StringTools::selectStringBasedOnCount(1, "goal", "goals", "no goals"), "goal");
    EXPECT_EQ(StringTools::selectStringBasedOnCount(2, "goal", "goals", "no goals"), "goals");
}
