/*
 * Holds a PressAndHoldButton for a counted number of engine frames and checks which callbacks it
 * raises and in what order. All four callbacks write into the one list of the HoldListener, so a
 * single ElementsAre checks both presence and sequence. A frame is 1/60 s, which turns hold times
 * into exact frame counts.
 */
#include "input/PressAndHoldButton.h"

#include "util/SceneActions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {
// Stands in for what a scene wires to the button's two callback lists.
class HoldListener : public engine::Component {
public:
    void onFull() { calls.push_back("full"); }
    void onTap() { calls.push_back("tap"); }
    std::vector<std::string> calls;
};
// The fixture wires these two methods by their names as strings, so the names must match those
// given here.
BB_SCENE_ACTION(HoldListener, onFull)
BB_SCENE_ACTION(HoldListener, onTap)

class PressAndHoldButtonTest : public ::testing::Test {
protected:
    // The engine must exist before objects are created in it. One frame runs before the test body,
    // so the frame counts there begin after the component's first frame.
    void SetUp() override {
        eng = std::make_unique<engine::Engine>(engine::Engine::Config{});
        engine::GameObject* object = engine::createObject("Hold to confirm");
        button = object->addComponent<PressAndHoldButton>();
        listener = object->addComponent<HoldListener>();
        button->fullPressEvent.add(listener, "onFull");
        button->shortTapEvent.add(listener, "onTap");
        button->pressStartedEvent.add(this, [this] { listener->calls.push_back("started"); });
        button->pressEndedEvent.add(this, [this] { listener->calls.push_back("ended"); });
        eng->runFrame();
    }
    // The time scale is static and outlives the engine, so a test that sets it to 0 would freeze
    // the next one.
    void TearDown() override {
        eng.reset();
        engine::Time::setTimeScale(1.0f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng->runFrame();
        }
    }

    std::unique_ptr<engine::Engine> eng;
    PressAndHoldButton* button = nullptr;
    HoldListener* listener = nullptr;
};
} // namespace

TEST_F(PressAndHoldButtonTest, AHoldOfExactlyFullPressTimeFiresOnceAndTheReleaseAddsNoTap) {
    button->UI_onPress();
    // One frame short of the second: 59/60 leaves the value just under 1.
    frames(59);
    EXPECT_THAT(listener->calls, ElementsAre("started"));
    EXPECT_LT(button->pressedValue(), 1.0f);
    frames(1); // 60 frames of 1/60 s: one second, the default hold
    EXPECT_THAT(listener->calls, ElementsAre("started", "full", "ended"));
    EXPECT_FLOAT_EQ(button->pressedValue(), 1.0f);
    EXPECT_EQ(button->state, PressAndHoldButton::PressState::Free);
    // The pointer stays down two more seconds. The hold already ended by itself, so neither a
    // second full press nor a tap may follow.
    frames(120);
    button->UI_onRelease();
    EXPECT_THAT(listener->calls, ElementsAre("started", "full", "ended"));
}

TEST_F(PressAndHoldButtonTest, HoldTimeTableCountsRealTime) {
    struct Case {
        float fullPressTime;
        int framesHeld;
        bool full;
    };
    // Each time is tried one frame short and exactly: 0.5 s is 30 frames, 2 s is 120.
    const Case cases[] = {{0.5f, 29, false}, {0.5f, 30, true}, {2.0f, 119, false}, {2.0f, 120, true}};
    engine::Time::setTimeScale(0.0f); // a paused match does not stop a hold
    for (const Case& c : cases) {
        listener->calls.clear();
        button->fullPressTime = c.fullPressTime;
        button->UI_onPress();
        frames(c.framesHeld);
        const bool fired = std::find(listener->calls.begin(), listener->calls.end(), "full") != listener->calls.end();
        EXPECT_EQ(fired, c.full) << c.fullPressTime << " s, " << c.framesHeld << " frames";
        // Ends the unfinished holds of 29 and 119 frames, so the next case's press starts a new
        // hold. Callbacks raised here are cleared at the top of the loop.
        button->release();
    }
}

TEST_F(PressAndHoldButtonTest, LettingGoEarlyIsAShortTapAndKeepsTheProgress) {
    button->UI_onPress();
    frames(30);
    button->UI_onRelease();
    EXPECT_THAT(listener->calls, ElementsAre("started", "ended", "tap"));
    // 30 of 60 frames leave the value at a half, while the time counter is already back at zero.
    EXPECT_NEAR(button->pressedValue(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(button->pressedTime(), 0.0f);
}

TEST_F(PressAndHoldButtonTest, PressingTwiceStartsTheHoldOnce) {
    button->UI_onPress();
    frames(30);
    // If this press restarted the hold, only 30 of the 60 frames would have passed at the end and
    // no full press would come.
    button->UI_onPress();
    frames(30);
    EXPECT_THAT(listener->calls, ElementsAre("started", "full", "ended"));
}

TEST_F(PressAndHoldButtonTest, SlidingOffEndsTheHoldWithoutATap) {
    button->UI_onPress();
    frames(20);
    // Leaving the button ends the press, so the release after it finds no press to count as a tap.
    button->UI_onHoverOut();
    button->UI_onRelease();
    frames(60);
    EXPECT_THAT(listener->calls, ElementsAre("started", "ended"));
}
