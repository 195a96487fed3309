/*
 * Feeds hand-built SDL events to an InputState and checks what the game would read from it frame
 * by frame. Each test follows the same path: send() hands over events, frame() turns what has
 * arrived into the current frame's answers, and the queries then read keys, touches, pointer and
 * pads. Events sent after a frame() show only after the next one, so the order of these calls is
 * part of each test. The fixture gives each test a fresh InputState, and no state carries over
 * between tests.
 */
#include "engine/input/InputState.h"
#include "engine/input/tests/SdlEvents.h"

#include <gtest/gtest.h>

using namespace engine::input;
using namespace engine::input::test;

namespace {

class InputStateTest : public ::testing::Test {
protected:
    // Window and drawable are the same size, so mouse coordinates need no scaling here. With a
    // height of 600, an SDL y of 100 from the top becomes 500 from the bottom.
    InputStateTest() { input.setScreenSize(1000, 600, 1000, 600); }

    void frame() { input.beginFrame(); }
    void send(const SDL_Event& e) { input.handleEvent(e); }

    // Looks a touch up by id because its place in the list depends on arrival order, not on the
    // id. It returns a pointer to the list's own element, or null when no touch has that id, so
    // the tests look it up afresh after each frame().
    const Touch* touchWithId(int fingerId) const {
        for (const auto& t : input.touches()) {
            if (t.fingerId == fingerId) return &t;
        }
        return nullptr;
    }

    InputState input;
};

} // namespace

// --- Keys ------------------------------------------------------------------------------------

TEST_F(InputStateTest, TypedTextLastsOneFrame) {
    send(textInput("K"));
    // The two bytes are one letter in UTF-8. Text from several events in one batch is joined in
    // order, so the frame reads both letters as one string.
    send(textInput("\xC3\xA9"));
    EXPECT_EQ(input.textInput(), "") << "nothing before the frame begins";
    frame();
    EXPECT_EQ(input.textInput(), "K\xC3\xA9");
    frame();
    EXPECT_EQ(input.textInput(), "");
}

TEST_F(InputStateTest, KeyEdgesLastOneFrame) {
    send(keyEvent(true, SDLK_c));
    frame();
    EXPECT_TRUE(input.getKeyDown(Key::C));
    EXPECT_TRUE(input.getKey(Key::C));
    EXPECT_TRUE(input.anyKeyDown());

    // With no event in between, the key stays held but its down edge is gone. anyKey() follows the
    // held state and anyKeyDown() follows the edge.
    frame();
    EXPECT_FALSE(input.getKeyDown(Key::C));
    EXPECT_TRUE(input.getKey(Key::C));
    EXPECT_TRUE(input.anyKey());
    EXPECT_FALSE(input.anyKeyDown());

    send(keyEvent(false, SDLK_c));
    frame();
    EXPECT_TRUE(input.getKeyUp(Key::C));
    EXPECT_FALSE(input.getKey(Key::C));

    frame();
    EXPECT_FALSE(input.getKeyUp(Key::C));
    EXPECT_FALSE(input.anyKey());
}

// Both edges arrive in one batch, yet a key shows one edge per frame. The press is reported first
// and the release waits for the next frame, so a game that only polls cannot miss a short tap.
TEST_F(InputStateTest, KeyTappedBetweenTwoFramesIsSeenDownThenUp) {
    send(keyEvent(true, SDLK_n));
    send(keyEvent(false, SDLK_n));
    frame();
    EXPECT_TRUE(input.getKeyDown(Key::N));
    EXPECT_TRUE(input.getKey(Key::N));
    EXPECT_FALSE(input.getKeyUp(Key::N));
    frame();
    EXPECT_TRUE(input.getKeyUp(Key::N));
    EXPECT_FALSE(input.getKey(Key::N));
}

TEST_F(InputStateTest, TwoTapsInOneFrameAreTwoPresses) {
    for (int i = 0; i < 2; ++i) {
        send(keyEvent(true, SDLK_q));
        send(keyEvent(false, SDLK_q));
    }
    // An unrelated key in the same batch is not held back by the queued taps.
    send(keyEvent(true, SDLK_i));
    int presses = 0;
    // Q has four queued edges, down, up, down, up, and at one edge a frame they take four frames.
    // Six frames leave room to notice a third press that should not be there.
    for (int i = 0; i < 6; ++i) {
        frame();
        if (i == 0) {
            EXPECT_TRUE(input.getKeyDown(Key::I));
        }
        presses += input.getKeyDown(Key::Q) ? 1 : 0;
    }
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(input.getKey(Key::Q));
}

TEST_F(InputStateTest, AutoRepeatAndUnknownKeysAreIgnored) {
    // Volume up has no key code in the table, so the event leaves no trace, not even in anyKey().
    send(keyEvent(true, SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP));
    frame();
    EXPECT_FALSE(input.anyKey());

    send(keyEvent(true, SDLK_SPACE));
    frame();
    // The repeat flag marks an event the system makes while a key is held. If it counted, Space
    // would show a second down edge here; it must only stay held.
    send(keyEvent(true, SDLK_SPACE, SDL_SCANCODE_SPACE, /*repeat=*/true));
    frame();
    EXPECT_FALSE(input.getKeyDown(Key::Space));
    EXPECT_TRUE(input.getKey(Key::Space));
}

TEST_F(InputStateTest, QueriesOutsideTheTableAreFalse) {
    send(keyEvent(true, SDLK_c));
    frame();
    // C is held meanwhile, so the table is not simply empty. The last pad code is 350 + 7 * 20 +
    // 19 = 509, which makes 510 the first number past the table.
    for (int code : {-1, 0, 510, 100000}) {
        EXPECT_FALSE(input.getKey(code));
        EXPECT_FALSE(input.getKeyDown(code));
        EXPECT_FALSE(input.getKeyUp(code));
    }
}

TEST_F(InputStateTest, BackKeyIsEscapeOrThePhoneBackButton) {
    send(keyEvent(true, SDLK_ESCAPE));
    frame();
    EXPECT_TRUE(input.backKeyDown());
    frame();
    EXPECT_FALSE(input.backKeyDown());
    send(keyEvent(false, SDLK_ESCAPE));
    frame();
    // The phone's back button arrives under its own SDL key but lands on the same code as Escape.
    // Escape had to be released first, or this press would bring no new down edge.
    send(keyEvent(true, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
    frame();
    EXPECT_TRUE(input.backKeyDown());
}

TEST_F(InputStateTest, LosingFocusReleasesHeldKeysAndTouches) {
    send(keyEvent(true, SDLK_LSHIFT));
    send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    frame();
    // No key-up or finger-up follows once the window loses focus, so the state has to end
    // everything itself. The key still gets a proper up edge, and the touch gets one frame as
    // Canceled rather than Ended, so a game can tell it from a real lift.
    send(focusLost());
    frame();
    EXPECT_TRUE(input.getKeyUp(Key::LeftShift));
    EXPECT_FALSE(input.anyKey());
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

// --- Touches ---------------------------------------------------------------------------------

TEST_F(InputStateTest, FingerPositionsArePixelsFromTheBottomLeft) {
    send(finger(SDL_FINGERDOWN, 5, 0.1f, 0.25f)); // SDL: fraction of the window, from the top
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    const Touch t = input.touches()[0];
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // SDL's finger id 5 becomes 0: touches are given small ids of their own, starting at the
    // lowest free one.
    EXPECT_EQ(t.fingerId, 0);
    // x is 0.1 * 1000 = 100. y is flipped before scaling: (1 - 0.25) * 600 = 450.
    EXPECT_FLOAT_EQ(t.position.x, 100.0f);
    EXPECT_FLOAT_EQ(t.position.y, 450.0f);
}

TEST_F(InputStateTest, FingerGoesThroughEveryPhaseInItsOwnFrame) {
    send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    frame();
    EXPECT_EQ(input.touches().at(0).phase, TouchPhase::Began);

    // Going from 0.5 to 0.4 in SDL's terms is a move up the screen, so the y delta is positive:
    // 0.1 * 600 = 60.
    send(finger(SDL_FINGERMOTION, 1, 0.6f, 0.4f));
    frame();
    EXPECT_EQ(input.touches().at(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.touches()[0].deltaPosition.x, 100.0f);
    EXPECT_FLOAT_EQ(input.touches()[0].deltaPosition.y, 60.0f);

    frame();
    EXPECT_EQ(input.touches().at(0).phase, TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(input.touches()[0].deltaPosition.x, 0.0f);

    send(finger(SDL_FINGERUP, 1, 0.7f, 0.4f));
    frame();
    EXPECT_EQ(input.touches().at(0).phase, TouchPhase::Ended);
    // The lift carries a position of its own, and the Ended touch takes it: 0.7 * 1000 = 700,
    // though no motion event came before it.
    EXPECT_FLOAT_EQ(input.touches()[0].position.x, 700.0f);

    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputStateTest, QuickTapIsReportedAsBeganThenEnded) {
    send(finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f));
    // The move falls into the frame where the finger lands. The phase stays Began but the position
    // is already the newest, 0.25 * 1000 = 250, and the lift waits for the next frame.
    send(finger(SDL_FINGERMOTION, 1, 0.25f, 0.2f));
    send(finger(SDL_FINGERUP, 1, 0.25f, 0.2f));
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.touches()[0].position.x, 250.0f);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputStateTest, SeveralFingersKeepTheirIdsAndOrder) {
    send(finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f));
    send(finger(SDL_FINGERDOWN, 200, 0.9f, 0.9f));
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_EQ(input.touches()[1].fingerId, 1);

    // Finger 100 keeps id 0 through the frame in which it is Ended, so the game can still match
    // the end to its beginning.
    send(finger(SDL_FINGERUP, 100, 0.1f, 0.1f));
    frame();
    EXPECT_EQ(touchWithId(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(touchWithId(1)->phase, TouchPhase::Stationary);

    // A new finger takes the lowest free id once the old one is gone.
    frame();
    send(finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f));
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    // The list is in order of arrival, not of id: the finger that stayed comes first with id 1,
    // and the newcomer follows with the reused id 0.
    EXPECT_EQ(input.touches()[0].fingerId, 1);
    EXPECT_EQ(input.touches()[1].fingerId, 0);
    EXPECT_FLOAT_EQ(touchWithId(0)->position.x, 500.0f);
}

// The lift and the new landing cannot both show in one frame for the same finger, so the landing
// is queued. The game sees Ended, then Began at the new place, 0.8 * 1000 = 800.
TEST_F(InputStateTest, SameFingerDownAgainInOneFrameWaitsForTheEnd) {
    send(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    frame();
    send(finger(SDL_FINGERUP, 1, 0.1f, 0.1f));
    send(finger(SDL_FINGERDOWN, 1, 0.8f, 0.1f));
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.touches()[0].position.x, 800.0f);
}

TEST_F(InputStateTest, MouseLeftButtonPlaysAsOneTouch) {
    // The left button shows up twice on purpose, as a touch with the reserved id kMouseFingerId
    // and as the key MouseLeft. Mouse y is flipped like a finger's: 600 - 100 = 500.
    send(mouseButton(true, 100, 100));
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    const Touch* mouse = touchWithId(kMouseFingerId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(mouse->position.x, 100.0f);
    EXPECT_FLOAT_EQ(mouse->position.y, 500.0f);
    EXPECT_TRUE(input.getKeyDown(Key::MouseLeft));

    send(mouseMotion(300, 150));
    frame();
    EXPECT_EQ(input.touches().at(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.touches()[0].position.x, 300.0f);
    EXPECT_FLOAT_EQ(input.touches()[0].position.y, 450.0f);

    send(mouseButton(false, 300, 150));
    frame();
    EXPECT_EQ(input.touches().at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.getKeyUp(Key::MouseLeft));
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

// A finger takes id 0 while the mouse keeps its reserved id, so neither can replace the other when
// both are down.
TEST_F(InputStateTest, MouseAndFingersAreSeparateTouches) {
    send(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    send(mouseButton(true, 500, 300));
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_NE(touchWithId(0), nullptr);
    EXPECT_NE(touchWithId(kMouseFingerId), nullptr);
}

TEST_F(InputStateTest, OtherMouseButtonsAreKeysButNotTouches) {
    send(mouseButton(true, 10, 10, SDL_BUTTON_RIGHT));
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.getKeyDown(Key::MouseRight));
    EXPECT_TRUE(input.anyKey());
}

TEST_F(InputStateTest, MouseMotionWithoutButtonOnlyMovesThePointer) {
    send(mouseMotion(250, 100));
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FLOAT_EQ(input.mousePosition().x, 250.0f);
    EXPECT_FLOAT_EQ(input.mousePosition().y, 500.0f);
}

TEST_F(InputStateTest, SynthesisedDuplicatesAreNotCountedTwice) {
    // SDL copies fingers to the mouse and the mouse to fingers; each is counted once.
    send(mouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    // The special touch device id marks this finger as a copy of the mouse, just as
    // SDL_TOUCH_MOUSEID marks the click above as a copy of a finger. Letting either through would
    // turn one press into two touches.
    send(finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.anyKey());
}

TEST_F(InputStateTest, HighDpiMouseIsScaledToDrawablePixels) {
    // The drawable is twice the window here. Mouse events come in window units, so 100 becomes 200
    // and y is 1200 - 200 = 1000. Finger events are fractions and are multiplied by the drawable
    // size directly: 0.5 * 2000 = 1000 and 0.75 * 1200 = 900.
    input.setScreenSize(2000, 1200, 1000, 600);
    send(mouseButton(true, 100, 100));
    send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f));
    frame();
    const Touch* mouse = touchWithId(kMouseFingerId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_FLOAT_EQ(mouse->position.x, 200.0f);
    EXPECT_FLOAT_EQ(mouse->position.y, 1000.0f);
    const Touch* fingerTouch = touchWithId(0);
    ASSERT_NE(fingerTouch, nullptr);
    EXPECT_FLOAT_EQ(fingerTouch->position.x, 1000.0f);
    EXPECT_FLOAT_EQ(fingerTouch->position.y, 900.0f);
}

// --- Pads ------------------------------------------------------------------------------------

TEST_F(InputStateTest, PadButtonsAreKeysOfTheirSlot) {
    // 42 and 43 are SDL's ids for the pads, not slots. A pad takes the lowest free slot when its
    // first button arrives, with no separate connect event needed.
    send(padButton(true, 42, SDL_CONTROLLER_BUTTON_A));
    send(padButton(true, 43, SDL_CONTROLLER_BUTTON_B));
    frame();
    EXPECT_TRUE(input.getKeyDown(padButtonCode(0, SDL_CONTROLLER_BUTTON_A)));
    // Slot 1, button B, which SDL numbers 1: 350 + 1 * 20 + 1 = 371.
    EXPECT_TRUE(input.getKeyDown(371));
    EXPECT_TRUE(input.getKeyDown(anyPadButtonCode(SDL_CONTROLLER_BUTTON_A)));
    EXPECT_EQ(input.gamepads().connectedCount(), 2);

    send(padButton(false, 42, SDL_CONTROLLER_BUTTON_A));
    frame();
    EXPECT_TRUE(input.getKeyUp(350));
    EXPECT_TRUE(input.getKeyUp(anyPadButtonCode(SDL_CONTROLLER_BUTTON_A)));
    EXPECT_TRUE(input.getKey(371));
}

// The any-pad code is the sum of all pads: its up edge comes only when the last pad holding the
// button lets go, not at the first release.
TEST_F(InputStateTest, AnyPadButtonIsHeldWhileSomePadHoldsIt) {
    send(padButton(true, 1, SDL_CONTROLLER_BUTTON_X));
    send(padButton(true, 2, SDL_CONTROLLER_BUTTON_X));
    frame();
    const KeyCode anyX = anyPadButtonCode(SDL_CONTROLLER_BUTTON_X);
    send(padButton(false, 1, SDL_CONTROLLER_BUTTON_X));
    frame();
    EXPECT_TRUE(input.getKey(anyX));
    EXPECT_FALSE(input.getKeyUp(anyX));
    send(padButton(false, 2, SDL_CONTROLLER_BUTTON_X));
    frame();
    EXPECT_TRUE(input.getKeyUp(anyX));
}

TEST_F(InputStateTest, UnpluggedPadLetsGoOfItsButtonsAndFreesItsSlot) {
    send(padButton(true, 42, SDL_CONTROLLER_BUTTON_A));
    send(padButton(true, 43, SDL_CONTROLLER_BUTTON_A));
    frame();
    send(padRemoved(42));
    frame();
    EXPECT_TRUE(input.getKeyUp(350));
    // Code 370 is A on slot 1. The second pad stays in its slot when slot 0 empties, so its held
    // button is not disturbed and keeps its code.
    EXPECT_TRUE(input.getKey(370));
    EXPECT_FALSE(input.gamepads().isConnected(0));

    // A pad with a new SDL id takes over the freed slot 0.
    send(padButton(true, 44, SDL_CONTROLLER_BUTTON_Y));
    frame();
    EXPECT_TRUE(input.getKeyDown(padButtonCode(0, SDL_CONTROLLER_BUTTON_Y)));
}

// SDL numbers the touchpad button 20, one past the 20 button places of a pad. Counted on from pad
// 0 it would be 370, which is the A button of the next pad.
TEST_F(InputStateTest, UnknownPadButtonIsIgnored) {
    send(padButton(true, 42, SDL_CONTROLLER_BUTTON_TOUCHPAD));
    frame();
    EXPECT_FALSE(input.anyKey());
}
