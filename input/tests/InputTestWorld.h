/*
 * Gives each test a new engine and feeds its InputSystem hand-made SDL events. The finger, key and
 * pad helpers hand their event over at once, and frame() then runs one engine frame, so a test
 * injects first and steps afterwards. The input system, the screen and the touch areas must all
 * get the same size, or touches would land beside the regions they are meant for.
 */
#pragma once
// A headless engine with the input system on a 1000 x 600 screen, its own data folder and quiet
// logs. Touches are given in screen pixels (origin bottom-left, y up).
#include "app/AppReset.h"
#include "engine/core/tests/CaseFolder.h"
#include "input/GamepadSeats.h"
#include "input/TouchAreas.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class InputTestWorld : public ::testing::Test {
protected:
    static constexpr int W = 1000;
    static constexpr int H = 600;

    void SetUp() override {
        folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
        // Must come before TouchAreas::initialize(), which loads or creates the key bindings in
        // the data folder.
        engine::testing::useAsFreshDataFolder(folder);

        eng = std::make_unique<engine::Engine>();
        // The engine owns the system; this pointer is good only until TearDown() resets the
        // engine.
        input = eng->addSystem(std::make_unique<engine::input::InputSystem>());
        input->setScreenSize(W, H, W, H);
        engine::Screen::setSize(W, H, W, H);
        TouchAreas::initialize(W, H);
    }

    void TearDown() override {
        // The engine goes first, while the app's state is still there. What follows is shared by
        // the whole process and would otherwise carry over into the next test.
        eng.reset();
        resetAppForNewRun();
        engine::app::resetPersistentDataPath();
        engine::log::setEchoToStderr(true);
    }

    // SDL finger events carry 0..1 of the window from its top-left corner.
    void fingerDown(SDL_FingerID id, float x, float y) { finger(SDL_FINGERDOWN, id, x, y); }
    void fingerMove(SDL_FingerID id, float x, float y) { finger(SDL_FINGERMOTION, id, x, y); }
    void fingerUp(SDL_FingerID id, float x, float y) { finger(SDL_FINGERUP, id, x, y); }

    void key(bool down, SDL_Keycode sym) {
        // Zeroed first, so the fields not set below, such as the scancode, are 0.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        input->handleSdlEvent(e);
    }

    void padButton(bool down, SDL_JoystickID pad, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        input->handleSdlEvent(e);
    }

    void frame() { eng->runFrame(); }

    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> eng;
    engine::input::InputSystem* input = nullptr;

private:
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // One touch device for all fingers, so only the finger id tells them apart.
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / static_cast<float>(W);
        // Turned over because SDL counts y from the top: (250, 150) on this screen becomes (0.25,
        // 0.75).
        e.tfinger.y = 1.0f - y / static_cast<float>(H);
        e.tfinger.pressure = 1.0f;
        input->handleSdlEvent(e);
    }
};
