#pragma once
// The "sound off" state of the options screen's sound switch: selecting it mutes effects and
// music; it is the current state when both are muted. With only one muted (an older record)
// neither state is current.
#include "util/ToggleState.h"

class ToggleAudioOff : public ToggleState {
public:
    bool isCurrentState() override;
    void applyLogic() override;
    std::string_view typeName() const override { return "ToggleAudioOff"; }
};
