/*
 * Reduces a seat's input sources to a single button state and raises an event when it changes.
 * While enabled, update() runs the chosen step: the manual one combines touch, key, pad and phone,
 * the AI one reads aiButtonDown and also looks for a person asking to take over. Both pass the
 * button through the installed SeatButtonTap, if there is one, before checkState() compares it
 * with m_isPressed. The step is kept as a pointer, so a change of aiControlled needs
 * selectUpdateAction() to take effect.
 */
#include "input/PlayerInput.h"

#include "input/GamepadSeats.h"
#include "input/PhoneSeats.h"
#include "input/SeatButtonTap.h"
#include "input/TouchAreas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"

BB_REGISTER_COMPONENT(PlayerInput)

using engine::input::Input;

void PlayerInput::awake() {
    // Nothing happens until the seat's round starts.
    selectUpdateAction();
    setEnabled(false);
}

void PlayerInput::update() { (this->*updateAction)(); }

void PlayerInput::describe(engine::FieldVisitor& f) {
    f.field("inputArea", inputArea);
    f.field("myKey", myKey);
    f.field("playerIndex", playerIndex);
    f.field("aiControlled", aiControlled);
}

void PlayerInput::selectUpdateAction() {
    updateAction = aiControlled ? &PlayerInput::aiUpdateAction : &PlayerInput::manualInputUpdate;
}

void PlayerInput::checkState(bool _pressed) {
    if (_pressed == m_isPressed) {
        return;
    }
    // Stored before the events go out, so a listener calling isPressed() sees the new state.
    // Frames of false, true, true, false give one press and one release.
    m_isPressed = _pressed;
    if (_pressed) {
        pressedEvent.raise();
    } else {
        releasedEvent.raise();
    }
}

void PlayerInput::manualInputUpdate() { checkState(tapped(isManualInputPressed())); }

void PlayerInput::aiUpdateAction() {
    checkState(tapped(aiButtonDown));
    bool takeOver = isPlayerOverridePressed();
    if (SeatButtonTap* tap = SeatButtonTap::installed()) {
        // The tap is asked even when nobody wants the seat, so it can report a take-over of its
        // own.
        takeOver = tap->takeOver(playerIndex, takeOver);
    }
    if (takeOver) {
        manualAIOverrideEvent.raise();
    }
}

bool PlayerInput::tapped(bool _pressed) const {
    SeatButtonTap* tap = SeatButtonTap::installed();
    return tap ? tap->button(playerIndex, _pressed) : _pressed;
}

bool PlayerInput::isTouchPressed() const {
    if (inputArea == InputArea::None) {
        return false;
    }
    for (const auto& touch : Input::touches()) {
        if (TouchAreas::isInsideBounds(touch.position, inputArea)) {
            return true;
        }
    }
    return false;
}

bool PlayerInput::isTouchPressedWhileAI() const {
    if (inputArea == InputArea::None) {
        return false;
    }
    for (const auto& touch : Input::touches()) {
        if (TouchAreas::isInsideBoundsTighter(touch.position, inputArea)) {
            return true;
        }
    }
    return false;
}

bool PlayerInput::isKeyPressed() const {
    if (playerIndex < 0 || playerIndex >= GamepadSeats::SEAT_COUNT) {
        return false;
    }
    const engine::input::KeyCode key = TouchAreas::getKey(playerIndex);
    return key != engine::input::Key::None && Input::getKey(key);
}

bool PlayerInput::isPadPressed() const { return GamepadSeats::isPadButtonHeld(GamepadSeats::padOf(playerIndex)); }

bool PlayerInput::isPhonePressed() const { return PhoneSeats::isPhoneHeld(playerIndex); }

bool PlayerInput::isManualInputPressed() const {
    return isTouchPressed() || isKeyPressed() || isPadPressed() || isPhonePressed();
}

bool PlayerInput::isPlayerOverridePressed() const {
    return isTouchPressedWhileAI() || isKeyPressed() || isPadPressed() || isPhonePressed();
}

void PlayerInput::releaseIfPressed() {
    // Sends the release that a disabled component would no longer detect; a button still held when
    // play resumes then counts as a new press.
    if (m_isPressed) {
        m_isPressed = false;
        releasedEvent.raise();
    }
}

void PlayerInput::onRoundStart() {
    // Picks the step again because aiControlled may have changed since awake().
    selectUpdateAction();
    setEnabled(true);
}

void PlayerInput::onRoundEnd() {
    setEnabled(false);
    releaseIfPressed();
}

void PlayerInput::onGamePause() {
    setEnabled(false);
    releaseIfPressed();
}

void PlayerInput::onGameResume() { setEnabled(true); }
