/*
 * Runs InputSystem inside an Engine and checks that SDL events handed to the system can be read
 * through the static Input functions after runFrame(). It also covers who starts the input frame,
 * the platform or the engine, and what Input answers when no input system was added.
 */
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using namespace engine::input;
using namespace engine::input::test;

namespace {

class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() : input(eng.addSystem(std::make_unique<InputSystem>())) {
        input->setScreenSize(800, 600, 800, 600);
    }

    engine::Engine eng;
    // Points at the system handed over to eng. It is declared after eng because the constructor
    // fills it by calling eng.addSystem(), and members are set up in order of declaration.
    InputSystem* input;
};

} // namespace

TEST_F(InputSystemTest, GameSeesInjectedEventsInTheNextFrame) {
    input->handleSdlEvent(keyEvent(true, SDLK_c));
    input->handleSdlEvent(padButton(true, 9, SDL_CONTROLLER_BUTTON_A));
    input->handleSdlEvent(finger(SDL_FINGERDOWN, 3, 0.25f, 0.75f));
    eng.runFrame();
    EXPECT_TRUE(Input::getKeyDown(Key::C));
    EXPECT_TRUE(Input::getKeyDown(padButtonCode(0, SDL_CONTROLLER_BUTTON_A)));
    ASSERT_EQ(Input::touchCount(), 1);
    // 0.25 * 800 = 200, and the flipped y is (1 - 0.75) * 600 = 150.
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.x, 200.0f);
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.y, 150.0f);
    EXPECT_EQ(Input::getTouch(5).phase, TouchPhase::Began); // out of range: a default touch

    eng.runFrame();
    EXPECT_FALSE(Input::getKeyDown(Key::C));
    EXPECT_TRUE(Input::getKey(Key::C));
}

TEST_F(InputSystemTest, FrameBegunByThePlatformIsNotBegunAgain) {
    input->handleSdlEvent(keyEvent(true, SDLK_SPACE));
    // If runFrame() began a second input frame after this one, the down edge would already be over
    // when the game looks.
    input->beginFrame();
    eng.runFrame();
    EXPECT_TRUE(Input::getKeyDown(Key::Space));

    // Next frame without the platform's call: the engine's input step rolls the frame.
    eng.runFrame();
    EXPECT_FALSE(Input::getKeyDown(Key::Space));
}

TEST(InputWithoutSystem, AnswersNothingPressed) {
    engine::Engine eng;
    eng.runFrame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::getKeyDown(Key::Escape));
    EXPECT_EQ(Input::touchCount(), 0);
}
