#pragma once
// The text-input dialog's window: title, message, a text field and OK / Cancel buttons (their
// labels as upper-cased text, never icons).
#include "uikit/VelkorDialogWindow.h"

#include "engine/core/Event.h"

namespace engine {
class UiTextField;
}

class VelkorInputDialogUI : public VelkorDialogWindow {
public:
    static constexpr std::string_view TEMPLATE = "VelkorInputDialogUI";

    engine::Ref<engine::UiLabel> positiveLabel;
    engine::Ref<engine::UiLabel> negativeLabel;
    engine::Ref<engine::UiTextField> inputField;
    engine::Event<> positiveEvent;
    engine::Event<> negativeEvent;

    static VelkorInputDialogUI* create() { return createDialogWindow<VelkorInputDialogUI>(TEMPLATE); }

    void setPositiveLabel(const std::string& _text);
    void setNegativeLabel(const std::string& _text);
    // What the player typed: the field's value, never the hint it shows while empty.
    std::string getCurrentInput() const;
    void UI_onPositivePress();
    void UI_onNegativePress();

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorInputDialogUI"; }

protected:
    void clearReferences() override;
};
