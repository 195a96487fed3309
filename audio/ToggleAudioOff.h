#pragma once
// The "sound off" state of the options screen's sound switch: selecting it mutes effects and
// music; it is the current state when both are muted. With only one muted (an older record)
// neither state is current.
#include "engine/core/Component.h"

class ToggleAudioOff : public engine::Component {
public:
    virtual bool isCurrentState();
    virtual void applyLogic();
};
