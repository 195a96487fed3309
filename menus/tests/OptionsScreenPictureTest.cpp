// The options and key-binding screens of the booted game as drawn, with what their switches and
// seat keys read. Saves <build>/menus-pictures/{options,key-bindings}.png to look at. Skips the
// pictures (not the checks) without GL.
#include "app/AllStates.h"
#include "app/GameInitialization.h"
#include "app/InitSceneLoader.h"
#include "app/KeybindState.h"
#include "app/OptionsState.h"
#include "app/VelkorGame.h"
#include "app/DevOptionsState.h"
#include "input/PhoneLink.h"
#include "input/TapPatternTracker.h"
#include "physics/PhysicsSettings.h"
#include "menus/tests/MenuPicture.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/tests/OffscreenGl.h"
#include "engine/ui/UiLabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

class OptionsScreenPicture : public MenuPicture {
protected:
    // Turns seconds into whole frames at 60 a second. The cast cuts off the fraction, so the added
    // 0.5 rounds to the nearest frame: 0.4 s gives 24.5 and runs 24 frames.
    void seconds(float _s) { game->eng().frames(static_cast<int>(_s * 60.0f + 0.5f)); }
    // Forty frames, two thirds of a second at 60 a second, let a screen that has just opened come
    // to rest before its labels are read or clicked.
    void settle() {
        for (int i = 0; i < 40; ++i) {
            game->eng().runFrame();
        }
    }
    // Takes a path below the options screen. A missing object or label gives a text naming the
    // path, so the failed comparison says what was not found and no null pointer is followed.
    static std::string text(const std::string& _path) {
        engine::GameObject* o = engine::findObject("UI Root/OptionsScreen/" + _path);
        engine::UiLabel* l = o ? o->getComponent<engine::UiLabel>() : nullptr;
        return l ? l->text : "<missing " + _path + ">";
    }
};

} // namespace

TEST_F(OptionsScreenPicture, EveryOptionAndEverySeatKeyIsOnScreen) {
    VelkorGame::goToState(AllStates::optionsState, false, true);
    settle();
    EXPECT_EQ(text("Settings/Sound/Label"), "SOUND ON");
    EXPECT_EQ(text("Settings/Quality/Label"), "HIGH QUALITY");
    // Words a player reads, not the stored names.
    EXPECT_EQ(text("Settings/Camera/Value"), "CLOSE-UP");
    EXPECT_EQ(text("Settings/GoalAnimations/Value"), "ON");
    EXPECT_EQ(text("Settings/LowDetailBall/Value"), "OFF");
    EXPECT_EQ(text("Settings/Phones/Label"), "PHONES OFF");
    photo("options");

    // Clicks are in UI points from the middle of the screen with y growing upwards, so the sound
    // row at 196 lies above the camera row at 52 and the phones row at -164.
    click(0, 196); // the sound row
    EXPECT_EQ(text("Settings/Sound/Label"), "SOUND OFF");
    click(0, 52); // the camera row
    EXPECT_EQ(text("Settings/Camera/Value"), "WHOLE PITCH");
    EXPECT_EQ(PhysicsSettings::cameraFollowMode, PhysicsSettings::FollowMode::aspectOnly) << "the setting keeps its own value";
    click(0, 196);
    EXPECT_EQ(text("Settings/Sound/Label"), "SOUND ON");
    // Phones are switched on and off again within the test, so the server is no longer running
    // when the key-binding part begins.
    click(0, -164); // the phones row
    EXPECT_EQ(text("Settings/Phones/Label"), "PHONES ON");
    EXPECT_TRUE(PhoneLink::isSwitchedOn());
    click(0, -164);
    EXPECT_EQ(text("Settings/Phones/Label"), "PHONES OFF");
    EXPECT_FALSE(PhoneLink::isSwitchedOn());
    EXPECT_FALSE(PhoneLink::running());

    seconds(0.4f); // the buttons' shared cooldown after the last tap
    click(-150, -252); // KEYS
    // An assertion that ends the test here, because everything below reads labels that belong to
    // the key-binding screen.
    ASSERT_TRUE(game->runUntil([] { return VelkorGame::Instance()->currentState() == AllStates::keybindState; }, 120));
    settle();
    // The objects count seats from 1, so Seat3 is the seat with index 2, the top-left one.
    EXPECT_EQ(text("KeyBindings/Seat1/Key"), "C");
    EXPECT_EQ(text("KeyBindings/Seat2/Key"), "N");
    EXPECT_EQ(text("KeyBindings/Seat3/Key"), "Q");
    EXPECT_EQ(text("KeyBindings/Seat4/Key"), "I");
    photo("key-bindings");

    click(0, 0); // the top-left player's row
    for (int i = 0; i < 25; ++i) {
        game->eng().runFrame(); // the capture dialog pops in
    }
    photo("key-capture");
    // Press and release are separate events with two frames between them, so the dialog runs with
    // K held down before it sees the key go up. The label is read only after 30 more frames.
    game->input->handleSdlEvent(engine::input::test::keyEvent(true, SDLK_k));
    game->eng().frames(2);
    game->input->handleSdlEvent(engine::input::test::keyEvent(false, SDLK_k));
    game->eng().frames(30);
    EXPECT_EQ(text("KeyBindings/Seat3/Key"), "K");
    photo("key-bindings-after");
}

TEST_F(OptionsScreenPicture, TheRhythmTappedOnTheTitleOpensTheDeveloperScreen) {
    VelkorGame::goToState(AllStates::optionsState, false, true);
    settle();
    engine::GameObject* title = engine::findObject("UI Root/OptionsScreen/Settings/Title");
    ASSERT_NE(title, nullptr);
    auto* tracker = title->getComponent<TapPatternTracker>();
    ASSERT_NE(tracker, nullptr);
    // The beats are read from the tracker instead of being written down here, and this first tap
    // has to come before beatCount and beats are used.
    click(0, 276); // starts an attempt and builds the rhythm
    ASSERT_EQ(tracker->beatCount, 8);
    seconds(TapPatternTracker::FAIL_COOLDOWN + 1.0f); // that attempt runs out and its lock too
    ASSERT_FALSE(tracker->isCoolingDown);

    // This tap opens a new attempt and stands for beat 0, so the loop starts at beat 1.
    click(0, 276);
    for (int i = 1; i < tracker->beatCount; ++i) {
        const auto& beat = *tracker->beats.at(static_cast<std::size_t>(i));
        // A beat to avoid is waited out in full plus two frames, without a tap; any other beat is
        // tapped at its middle. With a duration of 0.5 s that is 32 frames of waiting or a tap
        // after 15. Nothing is waited after a tap, so the next beat's time counts from it.
        if (beat.isAvoidBeat()) {
            seconds(beat.duration + 2.0f / 60.0f);
        } else {
            seconds(beat.duration * 0.5f);
            click(0, 276);
        }
    }
    EXPECT_TRUE(game->runUntil([] { return VelkorGame::Instance()->currentState() == AllStates::devOptionsState; }, 30));
}
