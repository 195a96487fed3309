#pragma once
// Which gamepad plays which seat. While the pre-game screen is shown, the first pad to press a
// button takes the pad slot of the lowest seat that has none and no phone (PhoneSeats); it keeps
// it for the rest of the run.
#include "engine/core/Event.h"

#include <array>
#include <string>

class GamepadSeats {
public:
    static constexpr int SEAT_COUNT = 4;

    // Raised when a pad takes a seat or a seat lets its pad go.
    static inline engine::Event<> seatsChangedEvent;

    // The engine's pad number (0..7) playing the seat, or -1.
    static int padOf(int seat);
    // How a seat's pad is named to its player, on the seat control and over the character:
    // "PAD 1 A" for the engine's first pad (any playing button works, A is the one to try).
    static std::string buttonName(int pad);
    // The seat a pad plays, or -1.
    static int seatOf(int pad);
    // Gives the pad the lowest seat without a pad or phone; returns it, or -1 when there is none.
    static int claimLowestFreeSeat(int pad);
    // Gives a pad that plays no seat yet this seat, if the seat has no pad; true if it did.
    static bool claimSeat(int pad, int seat);
    static void release(int seat);
    static void clear();

    // Any of the pad's playing buttons held (the menu buttons Back, Guide and Start do not count).
    static bool isPadButtonHeld(int pad);
    // A pad that pressed a playing button this frame and plays no seat yet, or -1.
    static int unassignedPadPressedThisFrame();
    // Assigns a pad pressing a button now, if any; returns the seat it took, or -1.
    static int assignPressingPad();

private:
    static inline std::array<int, SEAT_COUNT> s_padOfSeat{-1, -1, -1, -1};
};
