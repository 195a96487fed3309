#pragma once
// Gives the enclosing switch's label this state's text when the state is shown.
#include "util/ToggleState.h"

#include "engine/core/Ref.h"

#include <string>

class OptionToggle;

class ToggleStateSetTextOnEnable : public ToggleState::Visual {
public:
    engine::Ref<OptionToggle> toggle;
    std::string labelText;
    bool isDisabled = false;

    void applyText() override;

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ToggleStateSetTextOnEnable"; }
};
