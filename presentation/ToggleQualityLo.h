#pragma once
// The "low quality" state of the options screen's quality switch.
#include "util/ToggleState.h"

class ToggleQualityLo : public ToggleState {
public:
    bool isCurrentState() override;
    void applyLogic() override;
    std::string_view typeName() const override { return "ToggleQualityLo"; }
};
