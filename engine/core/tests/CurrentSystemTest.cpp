// The current engine's system of a type is found once and forgotten when such a system comes or goes.
#include "engine/core/CurrentSystem.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Testing.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Forgets the remembered answer both when a Counter is made and when one goes, as either can make
// that answer wrong.
struct Counter : engine::EngineSystem {
    Counter() { engine::CurrentSystem<Counter>::forget(); }
    ~Counter() override { engine::CurrentSystem<Counter>::forget(); }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;
};

TEST(CurrentSystem, FollowsTheCurrentEngineAndSystemsMadeLater) {
    EXPECT_EQ(engine::CurrentSystem<Counter>::get(), nullptr) << "no engine";
    auto first = std::make_unique<engine::testing::TestEngine>();
    EXPECT_EQ(engine::CurrentSystem<Counter>::get(), nullptr) << "an engine without one";
    Counter* mine = first->addSystem(std::make_unique<Counter>());
    // The question before this one found nothing. The constructor's forget() is what makes get()
    // look again instead of repeating that answer.
    EXPECT_EQ(engine::CurrentSystem<Counter>::get(), mine) << "made after the first question";
    // Destroying the engine destroys its Counter too, so get() must not return the pointer held in
    // mine.
    first.reset();
    EXPECT_EQ(engine::CurrentSystem<Counter>::get(), nullptr) << "gone with its engine";
    engine::testing::TestEngine second;
    EXPECT_EQ(engine::CurrentSystem<Counter>::get(), nullptr) << "a new engine, perhaps at the old address";
    Counter* theirs = second.addSystem(std::make_unique<Counter>());
    // The empty answer for the second engine must not stick either.
    EXPECT_EQ(engine::CurrentSystem<Counter>::get(), theirs);
}

} // namespace
