#pragma once
// Where each seat's button enters the game, once a frame while the seat plays: a match being
// recorded watches it there, a replay puts the recorded button in its place. Human and computer
// seats pass the same way, so both are recorded and replayed alike.
class SeatButtonTap {
public:
    virtual ~SeatButtonTap() = default;
    // The button of `_seat` as its person or computer holds it; returns the one the seat uses.
    virtual bool button(int _seat, bool _pressed) = 0;
    // A person asking for the computer's seat `_seat`; returns whether the seat is taken over.
    virtual bool takeOver(int _seat, bool _asked) = 0;
    // Any seat's button pressed to skip what is being shown (the goal replay); returns whether
    // it is skipped.
    virtual bool skipShow(bool _pressed) { return _pressed; }

    // At most one at a time; nullptr for none. Not owned.
    static void install(SeatButtonTap* _tap) { s_tap = _tap; }
    static void uninstall(const SeatButtonTap* _tap) {
        if (s_tap == _tap) {
            s_tap = nullptr;
        }
    }
    static SeatButtonTap* installed() { return s_tap; }

private:
    static inline SeatButtonTap* s_tap = nullptr;
};
