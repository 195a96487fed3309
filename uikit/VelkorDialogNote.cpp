#include "uikit/VelkorDialogNote.h"

void VelkorDialogNote::showDialog(const std::string& _title, const std::string& _message,
                                  const std::string& _buttonText) {
    buttonText = _buttonText;
    bool created = false;
    VelkorOneButtonDialogUI* window = openWindow(VelkorOneButtonDialogUI::TEMPLATE, created);
    if (!window) {
        return;
    }
    if (created) {
        window->setTitle(_title);
        window->setDescription(_message);
        window->setButtonLabel(buttonText);
    }
    window->positiveEvent.add(this, [this] { inputHandler(); });
    window->tweenIn(POP_IN_DURATION);
    pushBack([this] { inputHandler(); });
}

void VelkorDialogNote::optionSelectedHandler(const std::string& /*_button*/) {
    unsubscribe();
    popBack();
    confirmationOK();
}

void VelkorDialogNote::confirmationOK() {
    closeUIAndEventListeners();
    dismissedEvent.raise();
}

void VelkorDialogNote::closeUIAndEventListeners() {
    unsubscribe();
    popBack();
    detach(true);
}

void VelkorDialogNote::unsubscribe() {
    if (VelkorOneButtonDialogUI* w = window()) {
        w->positiveEvent.remove(static_cast<const void*>(this));
    }
}
