#pragma once
// The keyboard key of each of the four seats, as the engine's key-code numbers, stored as
// "keybindings". A stored array must hold exactly four codes to be read.
#include "persistence/DataContainer.h"

#include <array>
#include <cstdint>

class KeybindingsContainer : public DataContainer {
public:
    static constexpr std::string_view CLASS_NAME = "KeybindingsContainer";
    static constexpr std::size_t SEAT_COUNT = 4;

    // C, N, Q and I for seats 0 to 3.
    std::array<std::int32_t, SEAT_COUNT> keycodes{99, 110, 113, 105};

    std::string_view className() const override { return CLASS_NAME; }
    void visitOwnFields(RecordFields& fields) override { fields.field("keycodes", std::span<std::int32_t>(keycodes)); }
};
