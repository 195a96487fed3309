/*
 * Shows a message with one button and raises a single event when it is dismissed. The button and
 * the back key both call inputHandler(), which ends in confirmationOK() whatever the label is.
 */
#include "uikit/VelkorDialogNote.h"

void VelkorDialogNote::showDialog(const std::string& _title, const std::string& _message,
                                  const std::string& _buttonText) {
    buttonText = _buttonText;
    VelkorOneButtonDialogUI* window = openAndSetUp(VelkorOneButtonDialogUI::TEMPLATE, [&](VelkorOneButtonDialogUI& _w) {
        _w.setTitle(_title);
        _w.setDescription(_message);
        _w.setButtonLabel(buttonText);
    });
    if (!window) {
        return;
    }
    window->positiveEvent.add(this, [this] { inputHandler(); });
    window->tweenIn(POP_IN_DURATION);
    pushBack([this] { inputHandler(); });
}

void VelkorDialogNote::optionSelectedHandler(const std::string& /*_button*/) {
    confirmationOK();
}

void VelkorDialogNote::confirmationOK() {
    // Closing also resets the window reference, so a listener that shows the note again gets a new
    // window filled with the new texts.
    closeUIAndEventListeners();
    dismissedEvent.raise();
}

void VelkorDialogNote::closeUIAndEventListeners() {
    closeWith(true);
}

void VelkorDialogNote::unsubscribe() {
    if (VelkorOneButtonDialogUI* w = window()) {
        w->positiveEvent.remove(static_cast<const void*>(this));
    }
}
