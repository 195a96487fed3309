#pragma once
// The seat switch's "computer plays" state.
#include "util/ToggleState.h"

#include "engine/core/Ref.h"

class ToggleAI;

class ToggleAIOn : public ToggleState {
public:
    engine::Ref<ToggleAI> toggleMaster;

    bool isCurrentState() override;
    void applyLogic() override;

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ToggleAIOn"; }
};
