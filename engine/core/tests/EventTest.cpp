/*
 * Checks how engine::Event registers, orders, replaces and drops its listeners. Most cases append
 * names to the shared vector calls, which the fixture empties first, so one comparison covers both
 * who was called and in what order. The later identity case counts on its own listener object
 * instead.
 */
#include "engine/core/Event.h"
#include "engine/core/Find.h"
#include "engine/core/Testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

struct Listener {
    std::string name;
    void onGoal() { calls.push_back(name); }
    void onOther() { calls.push_back(name + ".other"); }
};

struct ListeningComponent : engine::Component {
    void onGoal() { calls.push_back("component"); }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    engine::Event<> goal;
    Listener a{"a"};
    Listener b{"b"};
};

TEST_F(EventTest, RaisingWithNoListenersDoesNothing) {
    goal.raise();
    EXPECT_EQ(goal.listenerCount(), 0);
}

TEST_F(EventTest, SameTargetAndMethodSubscribeOnceAndMoveToTheEnd) {
    goal.add(&a, &Listener::onGoal);
    goal.add(&b, &Listener::onGoal);
    // The order is now b, a: re-adding moves a behind b instead of keeping its first place.
    goal.add(&a, &Listener::onGoal); // re-adding drops the old registration
    goal.add(&a, &Listener::onOther); // another method is another listener
    goal.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "a.other"}));
    goal.remove(&a, &Listener::onGoal);
    goal.remove(&a, &Listener::onGoal); // removing twice is harmless
    goal.add(&a, &Listener::onGoal);    // remove-then-add: still once
    calls.clear();
    goal.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a.other", "a"}));
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    goal.add(&a, [&] {
        calls.push_back("first");
        goal.remove(&b, &Listener::onGoal);
        // Runs while this very lambda is executing. A callable has no method to tell it apart, so
        // the target alone is its key and the first lambda gives way to this one.
        goal.add(&a, [&] { calls.push_back("replaced"); }); // same key: replaces this listener
        goal.add(&calls, [&] { calls.push_back("added"); });
    });
    goal.add(&b, &Listener::onGoal);
    goal.raise();
    // The raise in progress still reaches b, although b was removed by then, and skips "added".
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "b"}));
    calls.clear();
    goal.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"replaced", "added"}));
}

TEST_F(EventTest, ArgumentsReachEveryListener) {
    engine::Event<int> scored;
    int sum = 0;
    // With team 2 the listeners add 2 and 10 * 2, giving 22. Had clear() left them in place,
    // raise(5) would bring the sum to 77.
    scored.add(&a, [&](int team) { sum += team; });
    scored.add(&b, [&](int team) { sum += 10 * team; });
    scored.raise(2);
    EXPECT_EQ(sum, 22);
    scored.clear();
    scored.raise(5);
    EXPECT_EQ(sum, 22);
}

TEST_F(EventTest, ListenerOfADestroyedComponentIsNeverCalled) {
    engine::testing::TestEngine eng;
    auto* c = engine::createObject("Listener")->addComponent<ListeningComponent>();
    auto* keyed = engine::createObject("Keyed")->addComponent<ListeningComponent>();
    goal.add(c, &ListeningComponent::onGoal);
    // The lambda makes no use of the component; passing it as the target is enough to tie the
    // listener to its lifetime.
    goal.add(keyed, [] { calls.push_back("keyed"); });
    goal.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"component", "keyed"}));
    engine::destroy(&c->gameObject());
    engine::destroy(&keyed->gameObject());
    // destroy() is deferred, so a frame has to pass before the objects are gone.
    eng.runFrame();
    calls.clear();
    goal.raise();
    EXPECT_TRUE(calls.empty());
}

} // namespace

namespace {

struct BaseListener {
    int calls = 0;
    void onGoal() { ++calls; }
};
struct DerivedListener : BaseListener {};

TEST(EventIdentityTest, AMethodOfABaseClassIsOneListenerPerTarget) {
    engine::Event<> goal;
    DerivedListener d;
    goal.add(&d, &BaseListener::onGoal);
    // In C++ this expression has the type of a BaseListener member pointer, so both adds carry the
    // same target and method, and calls ends at 1 rather than 2.
    goal.add(&d, &DerivedListener::onGoal); // the same method, named through the derived class
    goal.raise();
    EXPECT_EQ(d.calls, 1);
    goal.remove(&d, &BaseListener::onGoal);
    EXPECT_EQ(goal.listenerCount(), 0);
}

} // namespace
