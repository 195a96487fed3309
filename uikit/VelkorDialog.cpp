/*
 * Turns a two-button window into one positive or negative event. showDialog() routes the buttons
 * and the back key to the input handlers, which pass their label to optionSelectedHandler(); the
 * outcome is then chosen by comparing text.
 */
#include "uikit/VelkorDialog.h"

#include "uikit/VelkorButton.h"

VelkorDialog::VelkorDialog(std::string _positiveButton, std::string _negativeButton)
    : positive(std::move(_positiveButton)), negative(std::move(_negativeButton)) {}

// The base destructor takes the window down but can no longer reach this class's override, so the
// listeners are dropped here.
VelkorDialog::~VelkorDialog() { unsubscribe(); }

void VelkorDialog::showDialog(const std::string& _title, const std::string& _message, const std::string& _positive,
                              const std::string& _negative) {
    positive = _positive;
    negative = _negative;
    VelkorDialogUI* window = openTwoChoices(VelkorDialogUI::TEMPLATE, _title, _message, positive, negative,
                                            [this] { positiveInputHandler(); }, [this] { negativeInputHandler(); });
    if (!window) {
        return;
    }
    window->tweenIn(POP_IN_DURATION);
}

void VelkorDialog::disableButton(DisableButtonOption _button) {
    VelkorDialogUI* w = window();
    if (!w) {
        return;
    }
    VelkorButton* button = (_button == DisableButtonOption::Positive ? w->positiveButton : w->negativeButton).get();
    if (button) {
        button->disable();
    }
}

void VelkorDialog::optionSelectedHandler(const std::string& _button) {
    // With "UI-Icon-Check" and "CANCEL" as labels, the second button passes "CANCEL", which
    // differs from the positive label and so cancels.
    if (_button == positive) {
        confirmationOK();
    } else {
        confirmationCancelled();
    }
}

void VelkorDialog::confirmationOK() {
    closeUIAndEventListeners();
    positiveEvent.raise();
}

void VelkorDialog::confirmationCancelled() {
    closeUIAndEventListeners();
    negativeEvent.raise();
}

void VelkorDialog::closeUIAndEventListeners() {
    closeWith(true);
}

void VelkorDialog::unsubscribe() { unsubscribeChoices(); }
