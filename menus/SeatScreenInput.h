#pragma once
// The seat screen's keys, pads and phones: a seat's key, pad or phone presses that seat's control, a pad
// that plays no seat yet takes the lowest free seat and presses it, and Enter, Space or a pad's
// Start press the play disc. Nothing reacts while a dialog is open or the splash is up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>

class VelkorButton;

class SeatScreenInput : public engine::Component {
public:
    static constexpr int SEAT_COUNT = 4;

    // The play disc's button.
    engine::Ref<VelkorButton> playButton;

    // The seat a pad that plays no seat takes: the lowest seat that has neither a pad, a phone
    // nor a player, else the lowest without a pad or phone; -1 when there is none.
    static int seatForNewPad();

    void awake() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "SeatScreenInput"; }

private:
    static bool listening();
    void readSeats();
    bool playPressed() const;

    // Pad and phone buttons held last frame, per seat: a join is the press, not the hold.
    std::array<bool, SEAT_COUNT> m_padHeld{};
    std::array<bool, SEAT_COUNT> m_phoneHeld{};
};
