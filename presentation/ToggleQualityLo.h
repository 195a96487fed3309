#pragma once
// The "low quality" state of the options screen's quality switch.
// The two state operations match the option toggles' state interface (isCurrentState, then
// applyLogic).
#include "engine/core/Component.h"

class ToggleQualityLo : public engine::Component {
public:
    virtual bool isCurrentState();
    virtual void applyLogic();
};
