/*
 * Runs one key capture at a time. A button's startCapture notes the seat and opens the dialog,
 * whose events lead either to receiveInput, which binds or swaps the key through TouchAreas, or to
 * captureCancelled, which forgets the seat. waitingForKeyPlayerIndex links the two halves and is
 * -1 while no capture is waiting.
 */
#include "menus/KeybindingCustomizer.h"

#include "input/TouchAreas.h"
#include "persistence/KeybindingsContainer.h"
#include "uikit/VelkorKeyInputDialog.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/UiMethods.h"

#include <array>

BB_REGISTER_COMPONENT(KeybindingCustomizer)
BB_REGISTER_UI_METHOD(KeybindingCustomizer, UI_changePlayer1Key)
BB_REGISTER_UI_METHOD(KeybindingCustomizer, UI_changePlayer2Key)
BB_REGISTER_UI_METHOD(KeybindingCustomizer, UI_changePlayer3Key)
BB_REGISTER_UI_METHOD(KeybindingCustomizer, UI_changePlayer4Key)

namespace {
constexpr int SEATS = static_cast<int>(KeybindingsContainer::SEAT_COUNT);

// The seat that has the key, other than _except; -1 if none.
int seatWithKey(engine::input::KeyCode _keyCode, int _except) {
    for (int seat = 0; seat < SEATS; ++seat) {
        if (seat != _except && TouchAreas::getKey(seat) == _keyCode) {
            return seat;
        }
    }
    return -1;
}
} // namespace

// Defined here, where VelkorKeyInputDialog is a complete type; the header only forward-declares
// it, which is not enough to destroy the unique_ptr's object.
KeybindingCustomizer::KeybindingCustomizer() = default;
KeybindingCustomizer::~KeybindingCustomizer() = default;

std::string KeybindingCustomizer::seatMessage(int _playerIndex) {
    static constexpr std::array<const char*, 4> corners{"BOTTOM-LEFT", "BOTTOM-RIGHT", "TOP-LEFT", "TOP-RIGHT"};
    // An index outside the seats gives an empty message and never reaches the array; seat 2 reads
    // TOP-LEFT.
    if (_playerIndex < 0 || _playerIndex >= SEATS) {
        return {};
    }
    return std::string("SELECT A KEY FOR\n") + corners[static_cast<std::size_t>(_playerIndex)] + " PLAYER";
}

void KeybindingCustomizer::startCapture(int _playerIndex) {
    waitingForKeyPlayerIndex = _playerIndex;
    // One dialog for the screen's life: it raises its outcome from inside itself, so it is never
    // dropped from a listener.
    if (!m_dialog) {
        m_dialog = std::make_unique<VelkorKeyInputDialog>(VelkorKeyInputDialog::DEFAULT_CONFIRMATION_POSITIVE,
                                                          VelkorKeyInputDialog::DEFAULT_CONFIRMATION_NEGATIVE);
    }
    // The dialog is reused, so the listeners come off before they go on; otherwise a second
    // capture would handle one key twice.
    m_dialog->keycodeReceivedEvent.remove(this, &KeybindingCustomizer::receiveInput);
    m_dialog->keycodeReceivedEvent.add(this, &KeybindingCustomizer::receiveInput);
    m_dialog->negativeEvent.remove(this, &KeybindingCustomizer::captureCancelled);
    m_dialog->negativeEvent.add(this, &KeybindingCustomizer::captureCancelled);
    m_dialog->show(CAPTURE_TITLE, seatMessage(_playerIndex));
}

void KeybindingCustomizer::receiveInput(engine::input::KeyCode _keyCode) {
    const int seat = waitingForKeyPlayerIndex;
    // Cleared before the checks, so a rejected key ends the capture too, and a further event
    // without a new capture stops at the range check.
    waitingForKeyPlayerIndex = -1;
    if (seat < 0 || seat >= SEATS) {
        return;
    }
    if (!engine::input::isKnownKeyCode(_keyCode)) {
        engine::log::warning("key code " + std::to_string(_keyCode) + " is unknown; the binding stays");
        return;
    }
    // The seat itself is left out, so pressing its present key again is no swap.
    const int other = seatWithKey(_keyCode, seat);
    if (other >= 0) {
        // Read before either setKey, since it is the key handed over. With seat 0 on C and seat 1
        // on N, pressing N for seat 0 gives C to seat 1, then N to seat 0.
        const engine::input::KeyCode old = TouchAreas::getKey(seat);
        engine::log::info("key " + engine::input::keyCodeName(_keyCode) + " moves from player " +
                          std::to_string(other + 1) + " to player " + std::to_string(seat + 1) + ", who gives " +
                          engine::input::keyCodeName(old) + " in exchange");
        TouchAreas::setKey(other, old);
    }
    TouchAreas::setKey(seat, _keyCode);
}

void KeybindingCustomizer::onDestroy() {
    // No dialog exists if no capture was ever started.
    if (m_dialog) {
        m_dialog->keycodeReceivedEvent.remove(this, &KeybindingCustomizer::receiveInput);
        m_dialog->negativeEvent.remove(this, &KeybindingCustomizer::captureCancelled);
    }
}
