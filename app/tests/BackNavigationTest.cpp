// The back key: presses inside the rest time count once, an open dialog takes the press instead
// of the bus, a pad's B only backs out of an open dialog, and leaving and re-entering the app
// each raise one edge however many reports arrive.
#include "app/AppReset.h"
#include "app/AppSuspension.h"
#include "app/BackStack.h"
#include "app/EventManager.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using namespace engine::input::test;

namespace {

// Runs an engine with input, bus and back stack and records their events in one trace, so the
// tests check both which events came and in what order. Simulated SDL events feed the input
// system, and runFrame() moves time on.
class BackNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppForNewRun();
        eng = std::make_unique<engine::Engine>(engine::Engine::Config{});
        // The engine owns the system, so this pointer must not be used once eng is reset.
        input = eng->addSystem(std::make_unique<engine::input::InputSystem>());
        engine::createObject("EventManager")->addComponent<EventManager>();
        engine::createObject("BackStack")->addComponent<BackStack>();
        EventManager::StartListening(VelkorEvent::Back, &trace, [this] { trace.push_back("Back"); });
        BackStack::outOfCallbacksEvent.add(&trace, [this] { trace.push_back("out of callbacks"); });
        BackStack::onPressEvent.add(&trace, [this] { trace.push_back("press"); });
        eng->runFrame();
    }
    void TearDown() override {
        // One test stops scaled time, and the scale is static, so put it back for the next test.
        engine::Time::setTimeScale(1.0f);
        eng.reset();
        resetAppForNewRun();
    }

    // The key goes down in one frame and up in the next; returns the frames that took.
    int tapEscape() {
        input->handleSdlEvent(keyEvent(true, SDLK_ESCAPE));
        eng->runFrame();
        input->handleSdlEvent(keyEvent(false, SDLK_ESCAPE));
        eng->runFrame();
        return 2;
    }
    void tapPad(SDL_GameControllerButton _button) {
        input->handleSdlEvent(padButton(true, 4, _button));
        eng->runFrame();
        input->handleSdlEvent(padButton(false, 4, _button));
        eng->runFrame();
    }
    // Frames of 1/60 s for the given seconds, less the frames a tap already took.
    void waitSeconds(float _seconds, int _framesTaken = 0) {
        // The 0.5 rounds to the nearest frame: 0.3 s is 18 frames, and less 2 for a tap leaves 16.
        const int frames = static_cast<int>(_seconds * 60.0f + 0.5f) - _framesTaken;
        for (int i = 0; i < frames; ++i) {
            eng->runFrame();
        }
    }

    std::unique_ptr<engine::Engine> eng;
    engine::input::InputSystem* input = nullptr;
    std::vector<std::string> trace;
};

} // namespace

TEST_F(BackNavigation, PressesInsideTheRestTimeCountOnce) {
    // The tap's two frames count towards the wait, so the key goes down again 18 frames after the
    // first time.
    waitSeconds(0.3f, tapEscape());
    tapEscape();
    EXPECT_THAT(trace, ElementsAre("press", "Back", "out of callbacks")) << "0.3 s apart: one press";
    trace.clear();
    // A full 36 frames follow the second tap, so the third press comes more than 0.6 s after both
    // the counted press and the ignored one.
    waitSeconds(0.6f);
    tapEscape();
    EXPECT_THAT(trace, ElementsAre("press", "Back", "out of callbacks")) << "rested: the next one counts";
}

TEST_F(BackNavigation, TheRestTimeIsRealTimeSoAPausedMatchCoolsDownToo) {
    // With scaled time at zero, a rest measured in game time would never end and the second press
    // would be lost.
    engine::Time::setTimeScale(0.0f);
    waitSeconds(0.6f, tapEscape());
    tapEscape();
    EXPECT_THAT(trace, ElementsAre("press", "Back", "out of callbacks", "press", "Back", "out of callbacks"));
}

TEST_F(BackNavigation, AnOpenDialogTakesThePressAndTheBusHearsNothing) {
    int cancelled = 0;
    BackStack::addCallback([&] {
        ++cancelled;
        // The handler removes itself while it is running, so the stack has to cope with a pop
        // during the call.
        BackStack::cancelCurrentCallback(); // the dialog closes and pops its handler
    });
    BackStack::addCallback({}); // an empty callback is ignored
    EXPECT_EQ(BackStack::callbackCount(), 1);
    tapEscape();
    EXPECT_EQ(cancelled, 1);
    // The press event comes even when a dialog takes the press; Back and the out-of-callbacks
    // event do not.
    EXPECT_THAT(trace, ElementsAre("press"));
    EXPECT_EQ(BackStack::callbackCount(), 0);
    waitSeconds(0.6f);
    tapEscape();
    EXPECT_THAT(trace, ElementsAre("press", "press", "Back", "out of callbacks"));
}

TEST_F(BackNavigation, TheTopCallbackStaysUntilItsOwnerPopsIt) {
    std::vector<std::string> got;
    BackStack::addCallback([&] { got.push_back("card"); });
    BackStack::addCallback([&] { got.push_back("dialog"); });
    // The last callback added answers first, and a press does not remove it: both presses reach
    // the dialog, and the card gets its turn only after the pop.
    tapEscape();
    waitSeconds(0.6f);
    tapEscape();
    EXPECT_THAT(got, ElementsAre("dialog", "dialog"));
    BackStack::cancelCurrentCallback();
    waitSeconds(0.6f);
    tapEscape();
    EXPECT_THAT(got, ElementsAre("dialog", "dialog", "card"));
}

TEST_F(BackNavigation, APadsBButtonBacksOutOfADialogButKeepsItsSeatMeaningElsewhere) {
    // No wait follows this tap, so the next B also shows that an ignored B starts no rest time.
    tapPad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(trace.empty()) << "with no dialog open, B is a seat's playing button";
    int cancelled = 0;
    BackStack::addCallback([&] { ++cancelled; });
    tapPad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(cancelled, 1);
    BackStack::clearAllCallbacks();
    waitSeconds(0.6f);
    tapPad(SDL_CONTROLLER_BUTTON_BACK);
    // The first entry is the B press inside the dialog; the other three come from the Back button.
    EXPECT_THAT(trace, ElementsAre("press", "press", "Back", "out of callbacks")) << "the pad's Back button always backs";
}

TEST_F(BackNavigation, AForcedRestSwallowsTheNextPress) {
    BackStack::activateForcedCooldown();
    tapEscape();
    // Not even the press event is raised during a forced rest.
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(BackStack::myInstance()->isCoolingDown());
}

TEST_F(BackNavigation, LeavingAndComingBackRaiseOneEdgeEach) {
    AppSuspension* suspension = engine::createObject("AppSuspension")->addComponent<AppSuspension>();
    int suspending = 0;
    int resuming = 0;
    AppSuspension::suspendingAppEvent.add(&trace, [&] { ++suspending; });
    AppSuspension::resumingAppEvent.add(&trace, [&] { ++resuming; });
    // Losing focus and pausing are two reports of one departure, and the return also gets two;
    // each pair must raise one edge.
    engine::Application::reportFocus(false);
    engine::Application::reportPause(true);
    EXPECT_EQ(suspending, 1);
    EXPECT_FALSE(suspension->appIsActive());
    engine::Application::reportFocus(true);
    engine::Application::reportPause(false);
    EXPECT_EQ(suspending, 1);
    EXPECT_EQ(resuming, 1);
    EXPECT_TRUE(suspension->appIsActive());
    engine::Application::reportFocus(true);
    EXPECT_EQ(resuming, 1) << "focus while active raises nothing";
}
