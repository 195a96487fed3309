#pragma once
// While the pre-game screen is shown, gives the first gamepad to press a button the pad slot of
// the lowest seat that has none (GamepadSeats).
#include "engine/core/Component.h"

class GamepadSeatAssigner : public engine::Component {
public:
    void update() override;
    std::string_view typeName() const override { return "GamepadSeatAssigner"; }
};
