#pragma once
// The "sound on" state of the options screen's sound switch: selecting it unmutes effects and
// music; it is the current state when neither is muted.
// The two state operations match the option toggles' state interface (isCurrentState, then
// applyLogic), so the switch can drive these once its toggle holder exists.
#include "engine/core/Component.h"

class ToggleAudioOn : public engine::Component {
public:
    virtual bool isCurrentState();
    virtual void applyLogic();
};
