/*
 * Declares a dialog window created from a named template, with a label and an icon as two
 * alternatives for its one button, and an event an owner can listen to without the window knowing
 * that owner.
 */
#pragma once
// The note's window: title, message and one button (text or icon).
#include "uikit/VelkorDialogWindow.h"

#include "engine/core/Event.h"

class VelkorOneButtonDialogUI : public VelkorDialogWindow {
public:
    static constexpr std::string_view TEMPLATE = "VelkorOneButtonDialogUI";

    engine::Ref<engine::UiLabel> buttonLabel;
    engine::Ref<engine::UiSprite> buttonIcon;
    engine::Event<> positiveEvent;

    static VelkorOneButtonDialogUI* create();

    void setButtonLabel(const std::string& _text);
    void UI_onPositivePress();

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorOneButtonDialogUI"; }

protected:
    void clearReferences() override;
};
