/*
 * Checks a cycling value list, a bag that hands out elements in shuffled order, and free functions
 * over arrays. A list can be passed as a vector or as a shared pointer that the caller and the
 * container both hold. Replacing a list mid-cycle leaves a position that may lie past the new end,
 * so several checks swap in a shorter one. Tests that need repeatable randomness seed or snapshot
 * the engine's shared generator first, and do not rely on what ran before them.
 */
#include "util/ArrayTools.h"
#include "util/ShuffleBag.h"
#include "util/ValueSeries.h"

#include "engine/core/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;

TEST(ValueSeries, CyclesFromTheSecondValueAfterAReset) {
    // getNext() advances before it reads. From index 0 the first call gives index 1 (true), and
    // the second wraps to index 0 (false).
    ValueSeries<bool> shown(std::vector<bool>{false, true});
    EXPECT_FALSE(shown.currentValue());
    EXPECT_TRUE(shown.getNext());
    EXPECT_FALSE(shown.getNext());
    EXPECT_TRUE(shown.getNext());

    ValueSeries<int> single(std::vector<int>{7});
    EXPECT_EQ(single.getNext(), 7);
    EXPECT_EQ(single.getNext(), 7);
}

TEST(ValueSeries, AValueOutsideTheListGivesTheDefaultThenTheFirst) {
    ValueSeries<int> positions(std::vector<int>{10, 20, 30});
    positions.setCurrentValue(20);
    EXPECT_EQ(positions.currentIndex, 1);
    // 99 is not in the list, so the index becomes -1 and the current value is int's default, 0.
    // The next step goes from -1 to 0 and gives 10.
    positions.setCurrentValue(99);
    EXPECT_EQ(positions.currentIndex, -1);
    EXPECT_EQ(positions.currentValue(), 0);
    EXPECT_EQ(positions.getNext(), 10);
}

TEST(ValueSeries, SharesTheCallersListAndNeverReadsPastAShorterOne) {
    auto list = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3, 4});
    ValueSeries<int> series(0);
    EXPECT_EQ(series.getNext(), 0); // empty: the default, no crash
    series.setData(list);
    EXPECT_EQ(series.getData(), list);
    series.getNext();
    series.getNext(); // at 3
    // The index stays at 2 while the list shrinks to two entries, so the step to 3 must wrap to 0.
    series.setDataNoReset(std::make_shared<std::vector<int>>(std::vector<int>{5, 6}));
    EXPECT_EQ(series.getNext(), 5); // wraps instead of reading index 3
    // The second argument is a repeat count, so two 9s are appended. remove(6) below takes out the
    // value 6, not a position.
    series.Add(9, 2);
    EXPECT_THAT(*series.getData(), ElementsAre(5, 6, 9, 9));
    series.remove(6);
    EXPECT_THAT(*series.getData(), ElementsAre(5, 9, 9));
    EXPECT_TRUE(series.Contains(9));
}

TEST(ShuffleBag, EveryCycleAfterAResetHandsOutEachElementOnce) {
    engine::Random::seed(1234);
    for (int size : {1, 2, 3, 7}) {
        std::vector<int> elements(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) elements[static_cast<std::size_t>(i)] = i;
        ShuffleBag<int> bag(elements);
        for (int cycle = 0; cycle < 20; ++cycle) {
            // The order is random, so draws are compared as a multiset: each run of `size` draws
            // must hold every element exactly once. Twenty runs also cross the points where one
            // cycle ends and the next begins.
            std::multiset<int> drawn;
            for (int i = 0; i < size; ++i) drawn.insert(bag.getNext());
            EXPECT_EQ(drawn, std::multiset<int>(elements.begin(), elements.end())) << "size " << size;
        }
    }
}

TEST(ShuffleBag, EmptyOrShrunkBagsNeverReadPastTheirEnd) {
    ShuffleBag<std::string> empty(4);
    EXPECT_EQ(empty.getNext(), "");
    ShuffleBag<int> bag(std::vector<int>{1, 2, 3, 4, 5});
    bag.getNext();
    // The bag is partly drawn when its five elements become two without a reshuffle. Ten draws
    // take it through several cycles of the shorter list.
    bag.setDataNoShuffle(std::make_shared<std::vector<int>>(std::vector<int>{8, 9}));
    for (int i = 0; i < 10; ++i) {
        const int v = bag.getNext();
        EXPECT_TRUE(v == 8 || v == 9);
    }
    bag.remove(8);
    EXPECT_EQ(bag.getNext(), 9);
    EXPECT_FALSE(bag.Contains(8));
}

TEST(ArrayTools, SeededShuffleRepeatsAndLeavesTheSharedSequenceAlone) {
    engine::Random::seed(99);
    const float before = engine::Random::value();
    const engine::Random::State mid = engine::Random::state();
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> b = a;
    ArrayTools::shuffle(a, 42);
    ArrayTools::shuffle(b, 42);
    EXPECT_EQ(a, b);
    // Two equal results could still have lost or repeated elements. Sorting a copy shows that the
    // shuffle only reorders.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_THAT(sorted, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    // The shuffle was given its own seed, so the shared generator must be in the same state as
    // before.
    EXPECT_EQ(engine::Random::state(), mid);

    engine::Random::seed(99);
    EXPECT_EQ(engine::Random::value(), before);
}

// With no or one element there is nothing to swap. The unchanged generator state shows that such a
// call does not shift later random results.
TEST(ArrayTools, ShortInputsAreLeftAloneWithoutDrawing) {
    const engine::Random::State s = engine::Random::state();
    std::vector<int> none;
    std::vector<int> one{5};
    ArrayTools::shuffle(none);
    ArrayTools::shuffle(one);
    EXPECT_EQ(engine::Random::state(), s);
    EXPECT_THAT(one, ElementsAre(5));
}

TEST(ArrayTools, PicksAndLookUps) {
    const std::vector<std::string> messages{"Back to work?", "Giving up?", "Are you leaving?"};
    // A single pick proves little, so thirty are taken, and each must be a member of the list.
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(ArrayTools::arrayContains(messages, ArrayTools::getRandomFromList(messages)));
    }
    // The element type is spelled out because it cannot be deduced from nullptr. Null and empty
    // inputs both give int's default.
    EXPECT_EQ(ArrayTools::getRandomFromArray<int>(nullptr), 0);
    EXPECT_EQ(ArrayTools::getRandomFromArray(std::vector<int>{}), 0);
    EXPECT_FALSE(ArrayTools::arrayContains<int>(nullptr, 3));
    enum class Seat { A = 0, B = 1 };
    // Each number is converted by its enum value with the order kept: 1 becomes B and 0 becomes A.
    const int raw[] = {1, 0};
    EXPECT_THAT(ArrayTools::getArrayFromSystemArray<Seat>(raw), ElementsAre(Seat::B, Seat::A));
}
