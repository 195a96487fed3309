#pragma once
// Shows its target in one graphics setting only: in low quality when enabledOnLowQuality is
// set, in high quality otherwise.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ToggleByQuality : public engine::Component {
public:
    // Defaults to this component's own object.
    engine::Ref<engine::GameObject> target;
    bool enabledOnLowQuality = false;

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

    void onQualityChanged(bool _low);
};
