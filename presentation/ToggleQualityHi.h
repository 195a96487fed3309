#pragma once
// The "high quality" state of the options screen's quality switch.
// The two state operations match the option toggles' state interface (isCurrentState, then
// applyLogic).
#include "engine/core/Component.h"

class ToggleQualityHi : public engine::Component {
public:
    virtual bool isCurrentState();
    virtual void applyLogic();
};
