/*
 * Keeps one static array, indexed by seat, that holds a pad number or -1. assignPressingPad finds
 * an unseated pad with a new press and passes it to claimLowestFreeSeat, which tries seats through
 * claimSeat, the one place that stores a pad. A pad therefore holds at most one seat.
 */
#include "input/GamepadSeats.h"

#include "input/PhoneSeats.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCodes.h"

namespace {

using engine::input::Input;
using engine::input::kMaxPads;
using engine::input::kPadButtonSlots;
using engine::input::padButtonCode;

bool isPlayingButton(int button) {
    namespace pad = engine::input::PadButton;
    return button != pad::Back && button != pad::Guide && button != pad::Start;
}

bool validSeat(int seat) { return seat >= 0 && seat < GamepadSeats::SEAT_COUNT; }

} // namespace

std::string GamepadSeats::buttonName(int pad) { return "PAD " + std::to_string(pad + 1) + " A"; }

int GamepadSeats::padOf(int seat) { return validSeat(seat) ? s_padOfSeat[static_cast<std::size_t>(seat)] : -1; }

int GamepadSeats::seatOf(int pad) {
    // Empty seats store -1, so searching for a negative pad would wrongly match one.
    if (pad < 0) {
        return -1;
    }
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        if (s_padOfSeat[static_cast<std::size_t>(seat)] == pad) {
            return seat;
        }
    }
    return -1;
}

int GamepadSeats::claimLowestFreeSeat(int pad) {
    if (pad < 0 || pad >= kMaxPads) {
        return -1;
    }
    // A pad that is already seated gets its own seat back, and no event is raised.
    if (const int already = seatOf(pad); already >= 0) {
        return already;
    }
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        // The phone check is made here; claimSeat itself does not look at phones.
        if (!PhoneSeats::hasPhone(seat) && claimSeat(pad, seat)) {
            return seat;
        }
    }
    return -1;
}

bool GamepadSeats::claimSeat(int pad, int seat) {
    // validSeat comes before the array access, which relies on the short circuit.
    if (pad < 0 || pad >= kMaxPads || !validSeat(seat) || seatOf(pad) >= 0 ||
        s_padOfSeat[static_cast<std::size_t>(seat)] >= 0) {
        return false;
    }
    s_padOfSeat[static_cast<std::size_t>(seat)] = pad;
    // Raised after the store, so listeners see the new seat.
    seatsChangedEvent.raise();
    return true;
}

void GamepadSeats::release(int seat) {
    if (validSeat(seat) && s_padOfSeat[static_cast<std::size_t>(seat)] >= 0) {
        s_padOfSeat[static_cast<std::size_t>(seat)] = -1;
        seatsChangedEvent.raise();
    }
}

void GamepadSeats::clear() { s_padOfSeat.fill(-1); }

bool GamepadSeats::isPadButtonHeld(int pad) {
    if (pad < 0 || pad >= kMaxPads) {
        return false;
    }
    for (int button = 0; button < kPadButtonSlots; ++button) {
        if (isPlayingButton(button) && Input::getKey(padButtonCode(pad, button))) {
            return true;
        }
    }
    return false;
}

// When two unseated pads press in the same frame, the lower number wins.
int GamepadSeats::unassignedPadPressedThisFrame() {
    for (int pad = 0; pad < kMaxPads; ++pad) {
        if (seatOf(pad) >= 0) {
            continue;
        }
        for (int button = 0; button < kPadButtonSlots; ++button) {
            if (isPlayingButton(button) && Input::getKeyDown(padButtonCode(pad, button))) {
                return pad;
            }
        }
    }
    return -1;
}

// With seat 0 held by a pad and seat 1 by a phone, a new pad gets seat 2.
int GamepadSeats::assignPressingPad() {
    const int pad = unassignedPadPressedThisFrame();
    return pad < 0 ? -1 : claimLowestFreeSeat(pad);
}
