/*
 * Turns key, pad and phone presses into the same named UI calls that a tap makes, on the seat
 * controls and on the play button. Each update acts on presses only while listening() holds,
 * reading the seats before the play keys. It then stores which pad and phone buttons are held, and
 * the next frame compares against that to tell a new press from a hold.
 */
#include "menus/SeatScreenInput.h"

#include "app/BackStack.h"
#include "app/InitSceneLoader.h"
#include "app/StateBinding.h"
#include "input/GamepadSeats.h"
#include "input/PhoneSeats.h"
#include "input/TouchAreas.h"
#include "menus/PlayerSelectScript.h"
#include "uikit/VelkorButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCodes.h"
#include "engine/ui/UiMethods.h"

#include <string>

BB_REGISTER_COMPONENT(SeatScreenInput)

using engine::input::Input;
namespace Key = engine::input::Key;

namespace {

// Seat keys win over play keys: if Space is bound to a seat, it presses that seat and does not
// start the match.
bool boundToASeat(engine::input::KeyCode _key) {
    for (int seat = 0; seat < SeatScreenInput::SEAT_COUNT; ++seat) {
        if (TouchAreas::getKey(seat) == _key) {
            return true;
        }
    }
    return false;
}

// A play key that is no seat's key.
bool playKeyDown(engine::input::KeyCode _key) { return !boundToASeat(_key) && Input::getKeyDown(_key); }

// A seat that has no control counts as not taken.
bool seatTaken(int _seat) {
    const PlayerSelectScript* seat = PlayerSelectScript::ofSeat(_seat);
    return seat && seat->player();
}

} // namespace

int SeatScreenInput::seatForNewPad() {
    // A seat a phone plays is not free for a pad either.
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        if (GamepadSeats::padOf(seat) < 0 && !PhoneSeats::hasPhone(seat) && !seatTaken(seat)) {
            return seat;
        }
    }
    // Second pass, ignoring players: with a pad on seat 0 and players in all four seats, the first
    // pass finds nothing and this one gives seat 1, so the pad takes over a seat played by key or
    // touch.
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        if (GamepadSeats::padOf(seat) < 0 && !PhoneSeats::hasPhone(seat)) {
            return seat;
        }
    }
    return -1;
}

void SeatScreenInput::awake() {
    // Phones look for an empty seat first, as pads do.
    PhoneSeats::isSeatTaken = &seatTaken;
}

// The innermost state itself must be PreGame, and a registered back-stack callback, as an open
// dialog has, blocks the input.
bool SeatScreenInput::listening() {
    GameStateID leaf{};
    return currentLeafStateId(leaf) && leaf == GameStateID::PreGame && !InitSceneLoader::isSplashShown() &&
           BackStack::callbackCount() == 0;
}

void SeatScreenInput::update() {
    if (listening()) {
        readSeats();
        if (playPressed()) {
            if (VelkorButton* play = playButton.get()) {
                engine::UiMethods::invoke(*play, "UI_simpleSignal");
            }
        }
    }
    // Runs even when not listening, after the seats were read. A button held down while a dialog
    // closes is therefore already known as held and does not count as a press.
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        m_padHeld[static_cast<std::size_t>(seat)] = GamepadSeats::isPadButtonHeld(GamepadSeats::padOf(seat));
        m_phoneHeld[static_cast<std::size_t>(seat)] = PhoneSeats::isPhoneHeld(seat);
    }
}

void SeatScreenInput::readSeats() {
    // The claim comes before the loop below so that the loop already finds the pad on its new
    // seat, and the press that claimed the seat also presses its control.
    if (const int pad = GamepadSeats::unassignedPadPressedThisFrame(); pad >= 0) {
        const int seat = seatForNewPad();
        if (GamepadSeats::claimSeat(pad, seat)) {
            engine::log::info("gamepad " + std::to_string(pad + 1) + " plays seat " + std::to_string(seat + 1));
        }
    }
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        const engine::input::KeyCode key = TouchAreas::getKey(seat);
        // Key::None marks a seat without a key, which must not be looked up as a real one.
        const bool keyPress = key != Key::None && Input::getKeyDown(key);
        const bool padPress = GamepadSeats::isPadButtonHeld(GamepadSeats::padOf(seat)) &&
                              !m_padHeld[static_cast<std::size_t>(seat)];
        const bool phonePress = PhoneSeats::isPhoneHeld(seat) && !m_phoneHeld[static_cast<std::size_t>(seat)];
        // The sources are merged into one click per seat and frame; a key and a pad going down
        // together would otherwise press the control twice.
        if (keyPress || padPress || phonePress) {
            // As a tap would, so a match log sees the press and its replay can stand in for it.
            if (PlayerSelectScript* control = PlayerSelectScript::ofSeat(seat)) {
                engine::UiMethods::invoke(*control, "Ui_Onclick");
            }
        }
    }
}

bool SeatScreenInput::playPressed() const {
    return playKeyDown(Key::Return) || playKeyDown(Key::KeypadEnter) || playKeyDown(Key::Space) ||
           Input::getKeyDown(engine::input::anyPadButtonCode(engine::input::PadButton::Start));
}

void SeatScreenInput::describe(engine::FieldVisitor& f) { f.field("playButton", playButton); }
