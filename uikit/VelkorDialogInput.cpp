/*
 * Runs a text prompt to one of two events: the positive choice raises the typed text, any other
 * the negative event. The buttons and the back key all arrive through optionSelectedHandler().
 */
#include "uikit/VelkorDialogInput.h"

void VelkorDialogInput::showDialog(const std::string& _title, const std::string& _message,
                                   const std::string& _positive, const std::string& _negative) {
    positive = _positive;
    negative = _negative;
    openTwoChoices(VelkorInputDialogUI::TEMPLATE, _title, _message, positive, negative,
                   [this] { positiveInputHandler(); }, [this] { negativeInputHandler(); });
}

void VelkorDialogInput::optionSelectedHandler(const std::string& _button) {
    if (_button == positive) {
        confirmationOK();
    } else {
        confirmationCancelled();
    }
}

void VelkorDialogInput::confirmationOK() {
    const VelkorInputDialogUI* w = window();
    // Copied before closing, because closing lets go of the window that holds the text. With no
    // window open the result is an empty string.
    const std::string typed = w ? w->getCurrentInput() : std::string();
    closeUIAndEventListeners();
    positiveEvent.raise(typed);
}

void VelkorDialogInput::confirmationCancelled() {
    closeUIAndEventListeners();
    negativeEvent.raise();
}

void VelkorDialogInput::closeUIAndEventListeners() {
    closeWith(false);
}

void VelkorDialogInput::unsubscribe() { unsubscribeChoices(); }
