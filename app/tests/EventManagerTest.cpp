/*
 * Subscribes small listeners to the static event bus, raises events and counts how often each
 * callback ran. Most cases run on the fixture's engine, whose scene holds the bus as an object
 * named "EventManager"; one case destroys that object, and the last builds an engine that never
 * had it. Together they fix what callers may rely on: a subscription is known by its owner and
 * method, changes made during a raise wait for the next one, and a missing bus is survived.
 */
#include "app/OptionsState.h"
#include "app/PreGameState.h"
#include "app/tests/AppFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {
struct Listener {
    int calls = 0;
    void onEvent() { ++calls; }
};

// A listener whose lifetime belongs to the engine: it goes with its game object, which a plain
// Listener on the test's stack cannot show.
class ListeningComponent : public engine::Component {
public:
    int calls = 0;
    void onEvent() { ++calls; }
};
} // namespace

using Bus = AppFixture;

TEST_F(Bus, KeybindingOnThePreGameScreenReachesItsTutorialListener) {
    // Both names share the value 106, so the bus cannot tell them apart. If the two ever differ,
    // this stops the build before the raise below quietly reaches nobody.
    static_assert(static_cast<int>(VelkorEvent::Keybinding) == 106);
    static_assert(VelkorEvent::Keybinding == VelkorEvent::Tutorial);
    initializeMachine();
    // The pre-game screen listens for Tutorial while it is active.
    Listener tutorial;
    // The subscription follows the state's own enter and exit events, so moving to Options below
    // removes it and the count stays at 1.
    AllStates::preGameState->enterStateEvent.add(&tutorial, [&] {
        EventManager::StartListening(VelkorEvent::Tutorial, &tutorial, &Listener::onEvent);
    });
    AllStates::preGameState->exitStateEvent.add(&tutorial, [&] {
        EventManager::StopListening(VelkorEvent::Tutorial, &tutorial, &Listener::onEvent);
    });
    VelkorGame::goToState(AllStates::preGameState, false, true);
    EventManager::TriggerEvent(VelkorEvent::Keybinding);
    EXPECT_EQ(tutorial.calls, 1);
    // Options has no Tutorial listener: the same button does nothing there.
    VelkorGame::goToState(AllStates::optionsState, false, true);
    EventManager::TriggerEvent(VelkorEvent::Keybinding);
    EXPECT_EQ(tutorial.calls, 1);
}

TEST_F(Bus, ListenersRunInRegistrationOrderAndOnlyForTheirEvent) {
    std::vector<std::string> calls;
    EventManager::StartListening(VelkorEvent::Play, &calls, [&] { calls.push_back("first"); });
    Listener second;
    EventManager::StartListening(VelkorEvent::Play, &second, &Listener::onEvent);
    // The same object and method on a second event: one Play raise must give 1 call, where 2 would
    // mean that Options listeners ran too.
    EventManager::StartListening(VelkorEvent::Options, &second, &Listener::onEvent);
    EventManager::TriggerEvent(VelkorEvent::Play);
    EXPECT_THAT(calls, ElementsAre("first"));
    EXPECT_EQ(second.calls, 1);
}

TEST_F(Bus, AListenerIsKnownByObjectAndMethod) {
    Listener l;
    EventManager::StartListening(VelkorEvent::Back, &l, &Listener::onEvent);
    EventManager::StartListening(VelkorEvent::Back, &l, &Listener::onEvent); // subscribes once
    EXPECT_EQ(EventManager::listenerCount(VelkorEvent::Back), 1);
    EventManager::TriggerEvent(VelkorEvent::Back);
    EXPECT_EQ(l.calls, 1);
    // A single stop is enough after two starts, because the repeated start added no second entry.
    EventManager::StopListening(VelkorEvent::Back, &l, &Listener::onEvent);
    EventManager::TriggerEvent(VelkorEvent::Back);
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(EventManager::listenerCount(VelkorEvent::Back), 0);
}

TEST_F(Bus, EventsNobodyListensForDoNothing) {
    engine::log::LogCapture log;
    for (VelkorEvent e : {VelkorEvent::Pause, VelkorEvent::PostGame, VelkorEvent::Bar, VelkorEvent::Default}) {
        EventManager::TriggerEvent(e);
        // This form names just the owner, without a method.
        EventManager::StopListening(e, this); // never listened
    }
    EXPECT_EQ(log.count(engine::log::Level::Error), 0);
}

TEST_F(Bus, ChangesDuringARaiseApplyFromTheNextRaise) {
    Listener late;
    Listener removed;
    std::vector<std::string> calls;
    EventManager::StartListening(VelkorEvent::Forward, &calls, [&] {
        calls.push_back("adder");
        EventManager::StartListening(VelkorEvent::Forward, &late, &Listener::onEvent);
        EventManager::StopListening(VelkorEvent::Forward, &removed, &Listener::onEvent);
        // A brand-new event list made during the raise is fine too.
        EventManager::StartListening(VelkorEvent::Foo, &late, &Listener::onEvent);
    });
    // Registered after the adder, so it has not run yet when the adder drops it. It is still
    // called in that raise: counts go from late 0, removed 1 to late 1, removed 1.
    EventManager::StartListening(VelkorEvent::Forward, &removed, &Listener::onEvent);
    EventManager::TriggerEvent(VelkorEvent::Forward);
    EXPECT_EQ(late.calls, 0);
    EXPECT_EQ(removed.calls, 1);
    EventManager::TriggerEvent(VelkorEvent::Forward);
    EXPECT_EQ(late.calls, 1);
    EXPECT_EQ(removed.calls, 1);
}

TEST_F(Bus, ADestroyedComponentIsNotCalled) {
    auto* c = engine::createObject("Listener")->addComponent<ListeningComponent>();
    EventManager::StartListening(VelkorEvent::Play, c, &ListeningComponent::onEvent);
    EventManager::TriggerEvent(VelkorEvent::Play);
    EXPECT_EQ(c->calls, 1);
    // No StopListening is called, so the bus itself has to notice the loss. After the next frame
    // `c` dangles, which is why its count is not read again.
    engine::destroy(&c->gameObject());
    m_engine->runFrame();
    EventManager::TriggerEvent(VelkorEvent::Play); // must not touch the freed component
}

TEST_F(Bus, StopListeningAfterTheBusIsGoneIsSilent) {
    Listener l;
    EventManager::StartListening(VelkorEvent::Back, &l, &Listener::onEvent);
    engine::destroy(engine::findObject("EventManager"));
    m_engine->runFrame();
    // Capturing starts after the bus is gone, so the check sees just what StopListening logs.
    engine::log::LogCapture log;
    EventManager::StopListening(VelkorEvent::Back, &l, &Listener::onEvent);
    EXPECT_TRUE(log.lines().empty());
}

// Uses no fixture, because AppFixture would bring a bus along.
TEST(BusWithoutScene, MissingBusIsLoggedAndCallsDoNothing) {
    resetAppForNewRun();
    engine::Engine eng;
    engine::log::LogCapture log;
    Listener l;
    EventManager::StartListening(VelkorEvent::Back, &l, &Listener::onEvent);
    EventManager::TriggerEvent(VelkorEvent::Back);
    EXPECT_EQ(l.calls, 0);
    EXPECT_TRUE(log.contains("One active EventManager must exist in the scene"));
    EXPECT_EQ(EventManager::instance(), nullptr);
}
