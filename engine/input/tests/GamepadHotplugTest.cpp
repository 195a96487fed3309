// Real SDL hot-plug through a virtual game controller: plugged in, pressed, pulled out.
#include "engine/input/InputState.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine::input;

namespace {

class GamepadHotplug : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        if (!input.gamepads().enable()) GTEST_SKIP() << "no SDL controller support here";
    }

    // Hands every pending SDL event to the input state, then starts a frame.
    void frame() {
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        for (SDL_Event e; SDL_PollEvent(&e) != 0;) input.handleEvent(e);
        input.beginFrame();
    }

    int attach(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = name;
        return SDL_JoystickAttachVirtualEx(&desc);
    }

    InputState input;
};

} // namespace

TEST_F(GamepadHotplug, PluggedPadGetsASlotAndItsButtonsAreKeys) {
    const int device = attach("Test Pad");
    ASSERT_GE(device, 0) << SDL_GetError();
    frame();
    ASSERT_EQ(input.gamepads().connectedCount(), 1);
    EXPECT_TRUE(input.gamepads().isConnected(0));

    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    frame();
    EXPECT_TRUE(input.getKeyDown(padButtonCode(0, SDL_CONTROLLER_BUTTON_A)));
    EXPECT_TRUE(input.getKeyDown(anyPadButtonCode(SDL_CONTROLLER_BUTTON_A)));

    // Pulled out with A still held: the slot's button lets go and the slot is free again.
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    frame();
    EXPECT_TRUE(input.getKeyUp(padButtonCode(0, SDL_CONTROLLER_BUTTON_A)));
    EXPECT_FALSE(input.getKey(anyPadButtonCode(SDL_CONTROLLER_BUTTON_A)));
    EXPECT_EQ(input.gamepads().connectedCount(), 0);

    ASSERT_GE(attach("Second Pad"), 0);
    frame();
    EXPECT_TRUE(input.gamepads().isConnected(0));
    EXPECT_STREQ(input.gamepads().name(0), "Second Pad");
}
