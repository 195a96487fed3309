#pragma once
// Shows an enum switch's current value on the label beside it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BaseEnumToggle;
class VelkorLabel;

class GenericEnumToggleLabel : public engine::Component {
public:
    engine::Ref<BaseEnumToggle> toggle;
    engine::Ref<VelkorLabel> label;

    void initialize();
    void UI_updateLabel();

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "GenericEnumToggleLabel"; }
};
