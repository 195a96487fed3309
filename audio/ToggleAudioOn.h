#pragma once
// The "sound on" state of the options screen's sound switch: selecting it unmutes effects and
// music; it is the current state when neither is muted.
#include "util/ToggleState.h"

class ToggleAudioOn : public ToggleState {
public:
    bool isCurrentState() override;
    void applyLogic() override;
    std::string_view typeName() const override { return "ToggleAudioOn"; }
};
