#pragma once
// The "phones on" state of the options screen's phones switch: selecting it starts the
// server and keeps the choice; it is the current state when the stored switch is on.
#include "util/ToggleState.h"

class TogglePhonesOn : public ToggleState {
public:
    bool isCurrentState() override;
    void applyLogic() override;
    std::string_view typeName() const override { return "TogglePhonesOn"; }
};
