/*
 * Holds the widgets of three buttons and passes each press on as an event, leaving its meaning to
 * the listener. Every text setter hands its label and icon pair to one shared rule. The button
 * references are kept apart from those pairs because the dialog uses them to disable a button.
 */
#pragma once
// The three-button dialog's window: positive, negative and cancel, each as text or icon.
#include "uikit/VelkorDialogWindow.h"

#include "engine/core/Event.h"

class VelkorButton;

class VelkorThreeButtonDialogUI : public VelkorDialogWindow {
public:
    static constexpr std::string_view TEMPLATE = "VelkorThreeButtonDialogUI";

    engine::Ref<VelkorButton> positiveButtonA;
    engine::Ref<VelkorButton> negativeButtonA;
    engine::Ref<VelkorButton> cancelButtonA;
    engine::Ref<engine::UiLabel> positiveLabel;
    engine::Ref<engine::UiSprite> positiveIcon;
    engine::Ref<engine::UiLabel> negativeLabel;
    engine::Ref<engine::UiSprite> negativeIcon;
    engine::Ref<engine::UiLabel> cancelLabel;
    engine::Ref<engine::UiSprite> cancelIcon;
    engine::Event<> positiveEvent;
    engine::Event<> negativeEvent;
    engine::Event<> cancelEvent;

    static VelkorThreeButtonDialogUI* create() { return createDialogWindow<VelkorThreeButtonDialogUI>(TEMPLATE); }

    // One text serves both looks: the dialog's defaults include the plain "NO" as well as
    // "UI-Icon-Check". The rule therefore receives both widgets of the button.
    void setLabel(const std::string& _text, engine::UiLabel* _label, engine::UiSprite* _sprite) const {
        applyIconRule(_text, _label, _sprite);
    }
    void setPositiveLabel(const std::string& _text) { setLabel(_text, positiveLabel.get(), positiveIcon.get()); }
    void setNegativeLabel(const std::string& _text) { setLabel(_text, negativeLabel.get(), negativeIcon.get()); }
    void setCancelLabel(const std::string& _text) { setLabel(_text, cancelLabel.get(), cancelIcon.get()); }
    // The three press methods are registered by name as scene actions in the source file, so a
    // rename has to be made there too.
    void UI_onPositivePress() { positiveEvent.raise(); }
    void UI_onNegativePress() { negativeEvent.raise(); }
    void UI_onCancelPress() { cancelEvent.raise(); }

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorThreeButtonDialogUI"; }

protected:
    void clearReferences() override;
};
