#pragma once
// The two-button dialog's window: title, message and a positive and a negative button, each
// showing its label as text or as an icon.
#include "uikit/VelkorDialogWindow.h"

#include "engine/core/Event.h"

class VelkorButton;

class VelkorDialogUI : public VelkorDialogWindow {
public:
    static constexpr std::string_view TEMPLATE = "VelkorTwoButtonDialogUI";

    engine::Ref<VelkorButton> positiveButton;
    engine::Ref<VelkorButton> negativeButton;
    engine::Ref<engine::UiLabel> positiveLabel;
    engine::Ref<engine::UiSprite> positiveIcon;
    engine::Ref<engine::UiLabel> negativeLabel;
    engine::Ref<engine::UiSprite> negativeIcon;
    engine::Event<> positiveEvent;
    engine::Event<> negativeEvent;

    static VelkorDialogUI* create() { return createDialogWindow<VelkorDialogUI>(TEMPLATE); }

    void setPositiveLabel(const std::string& _text);
    void setNegativeLabel(const std::string& _text);
    void UI_onPositivePress();
    void UI_onNegativePress();

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorDialogUI"; }

protected:
    void clearReferences() override;
};
