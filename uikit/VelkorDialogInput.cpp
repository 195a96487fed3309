#include "uikit/VelkorDialogInput.h"

void VelkorDialogInput::showDialog(const std::string& _title, const std::string& _message,
                                   const std::string& _positive, const std::string& _negative) {
    positive = _positive;
    negative = _negative;
    bool created = false;
    VelkorInputDialogUI* window = openWindow(VelkorInputDialogUI::TEMPLATE, created);
    if (!window) {
        return;
    }
    if (created) {
        window->setTitle(_title);
        window->setDescription(_message);
        window->setPositiveLabel(positive);
        window->setNegativeLabel(negative);
    }
    window->positiveEvent.add(this, [this] { positiveInputHandler(); });
    window->negativeEvent.add(this, [this] { negativeInputHandler(); });
    pushBack([this] { negativeInputHandler(); });
}

void VelkorDialogInput::optionSelectedHandler(const std::string& _button) {
    unsubscribe();
    popBack();
    if (_button == positive) {
        confirmationOK();
    } else {
        confirmationCancelled();
    }
}

void VelkorDialogInput::confirmationOK() {
    const VelkorInputDialogUI* w = window();
    const std::string typed = w ? w->getCurrentInput() : std::string();
    closeUIAndEventListeners();
    positiveEvent.raise(typed);
}

void VelkorDialogInput::confirmationCancelled() {
    closeUIAndEventListeners();
    negativeEvent.raise();
}

void VelkorDialogInput::closeUIAndEventListeners() {
    unsubscribe();
    popBack();
    detach(false);
}

void VelkorDialogInput::unsubscribe() {
    if (VelkorInputDialogUI* w = window()) {
        w->positiveEvent.remove(static_cast<const void*>(this));
        w->negativeEvent.remove(static_cast<const void*>(this));
    }
}
