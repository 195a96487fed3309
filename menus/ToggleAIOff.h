#pragma once
// The seat switch's "human plays" state.
#include "util/ToggleState.h"

#include "engine/core/Ref.h"

class ToggleAI;

class ToggleAIOff : public ToggleState {
public:
    engine::Ref<ToggleAI> toggleMaster;

    bool isCurrentState() override;
    void applyLogic() override;

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ToggleAIOff"; }
};
