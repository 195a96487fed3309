#pragma once
// Keeps the options screen's three switches of the tuning table (camera follow mode, goal
// animations, low-detail ball) in the record "options". Start-up applies the stored ones before
// the ball template is chosen; every toggle of one stores them again.
#include "persistence/OptionSwitchesContainer.h"

#include <memory>
#include <string>

class OptionSwitches {
public:
    OptionSwitches() = delete;

    static constexpr const char* PATH = "options";

    // Reads the record (once per run) and writes its switches into the tuning table. A stored
    // follow mode outside 0..2 is ignored with a warning and the live one kept.
    static void applyStored();
    // Copies the live switches into the record and saves it.
    static void store();

    static inline std::unique_ptr<OptionSwitchesContainer> s_record;

private:
    static OptionSwitchesContainer& record();
};
