/*
 * Offers a wait window whose button press is passed on as canceledEvent. The press does nothing
 * else here, so closing the window or stopping the work is up to the listener.
 */
#pragma once
// The wait dialog's window: title, message, a spinner and an optional cancel button.
#include "uikit/VelkorDialogWindow.h"

#include "engine/core/Event.h"

class VelkorWaitDialogUI : public VelkorDialogWindow {
public:
    static constexpr std::string_view TEMPLATE = "VelkorWaitDialogUI";

    engine::Ref<engine::UiLabel> buttonLabel;
    // Separate from the label, so the text can be set while the button is hidden.
    engine::Ref<engine::GameObject> buttonRoot;
    engine::Event<> canceledEvent;

    static VelkorWaitDialogUI* create() { return createDialogWindow<VelkorWaitDialogUI>(TEMPLATE); }

    void setButtonLabel(const std::string& _text);
    void enableButton();
    void disableButton();
    void UI_onButtonPress() { canceledEvent.raise(); }

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorWaitDialogUI"; }

protected:
    void clearReferences() override;
};
