/*
 * Opens the window, turns a press or the back key into one of the stored labels, and matches that
 * text to pick the response. Each response closes the window and then raises the dialog's own
 * event, so outside listeners need not touch the window.
 */
#include "uikit/VelkorThreeButtonDialog.h"

#include "uikit/VelkorButton.h"

void VelkorThreeButtonDialog::showDialog(const std::string& _title, const std::string& _message,
                                         const std::string& _positive, const std::string& _negative,
                                         const std::string& _cancel) {
    positive = _positive;
    negative = _negative;
    cancel = _cancel;
    VelkorThreeButtonDialogUI* window = openAndSetUp(VelkorThreeButtonDialogUI::TEMPLATE, [&](VelkorThreeButtonDialogUI& _w) {
        _w.setTitle(_title);
        _w.setDescription(_message);
        _w.setPositiveLabel(positive);
        _w.setNegativeLabel(negative);
        _w.setCancelLabel(cancel);
    });
    // Without a window nothing is subscribed and no back action is pushed, but the stored labels
    // have already been replaced.
    if (!window) {
        return;
    }
    window->positiveEvent.add(this, [this] { positiveInputHandler(); });
    window->negativeEvent.add(this, [this] { negativeInputHandler(); });
    window->cancelEvent.add(this, [this] { cancelInputHandler(); });
    window->tweenIn(POP_IN_DURATION);
    pushBack([this] { cancelInputHandler(); });
}

void VelkorThreeButtonDialog::disableButton(DisableButtonOption _button) {
    VelkorThreeButtonDialogUI* w = window();
    if (!w) {
        return;
    }
    VelkorButton* button = (_button == DisableButtonOption::Positive ? w->positiveButtonA : w->negativeButtonA).get();
    if (button) {
        button->disable();
    }
}

// The labels serve as identifiers and the first match wins, positive before negative. Text that
// matches neither of them counts as cancel.
void VelkorThreeButtonDialog::optionSelectedHandler(const std::string& _button) {
    if (_button == positive) {
        responsePositive();
    } else if (_button == negative) {
        responseNegative();
    } else {
        responseCancel();
    }
}

void VelkorThreeButtonDialog::responsePositive() {
    // Closing comes first, so a listener that opens another dialog from this event does so after
    // the old one was told to close.
    closeUIAndEventListeners();
    positiveEvent.raise();
}

void VelkorThreeButtonDialog::responseNegative() {
    closeUIAndEventListeners();
    negativeEvent.raise();
}

void VelkorThreeButtonDialog::responseCancel() {
    closeUIAndEventListeners();
    cancelEvent.raise();
}

void VelkorThreeButtonDialog::closeUIAndEventListeners() {
    closeWith(true);
}

void VelkorThreeButtonDialog::unsubscribe() {
    if (VelkorThreeButtonDialogUI* w = window()) {
        // The key is the same this that showDialog passed to add.
        w->positiveEvent.remove(static_cast<const void*>(this));
        w->negativeEvent.remove(static_cast<const void*>(this));
        w->cancelEvent.remove(static_cast<const void*>(this));
    }
}
