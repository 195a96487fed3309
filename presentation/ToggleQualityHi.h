#pragma once
// The "high quality" state of the options screen's quality switch.
#include "util/ToggleState.h"

class ToggleQualityHi : public ToggleState {
public:
    bool isCurrentState() override;
    void applyLogic() override;
    std::string_view typeName() const override { return "ToggleQualityHi"; }
};
