#pragma once
// Hides its own object in low quality and brings it back when quality goes up again.
#include "engine/core/Component.h"

class DisableOnLowQuality : public engine::Component {
public:
    void awake() override;
    void onQualityChanged(bool _low);
};
