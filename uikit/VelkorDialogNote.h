/*
 * Holds the label and the event of a one-button note, while the shared base keeps the window and
 * the back callback. Listeners subscribe to dismissedEvent, then show() opens the window with the
 * stored label.
 */
#pragma once
// A note with one button; the button and the back key both dismiss it.
#include "uikit/VelkorDialogFrontEnd.h"
#include "uikit/VelkorOneButtonDialogUI.h"

#include "engine/core/Event.h"

#include <string>

class VelkorDialogNote : public VelkorDialogFrontEnd<VelkorOneButtonDialogUI> {
public:
    static constexpr const char* DEFAULT_BUTTON_TEXT = "UI-Icon-Check";

    engine::Event<> dismissedEvent;
    std::string buttonText;

    explicit VelkorDialogNote(std::string _buttonText) : buttonText(std::move(_buttonText)) {}
    ~VelkorDialogNote() override { unsubscribe(); }

    void show(const std::string& _title, const std::string& _message) { showDialog(_title, _message, buttonText); }
    // The label given here replaces the stored one, so later show() calls use it too.
    void showDialog(const std::string& _title, const std::string& _message, const std::string& _buttonText);

    void inputHandler() { optionSelectedHandler(buttonText); }
    void optionSelectedHandler(const std::string& _button);
    void confirmationOK();
    void closeUIAndEventListeners();

private:
    void unsubscribe() override;
};
