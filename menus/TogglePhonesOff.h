#pragma once
// The "phones off" state of the options screen's phones switch: selecting it stops the
// server (unless --phones asked for it) and keeps the choice.
#include "util/ToggleState.h"

class TogglePhonesOff : public ToggleState {
public:
    bool isCurrentState() override;
    void applyLogic() override;
    std::string_view typeName() const override { return "TogglePhonesOff"; }
};
