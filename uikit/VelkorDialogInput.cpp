#include "uikit/VelkorDialogInput.h"

void VelkorDialogInput::showDialog(const std::string& _title, const std::string& _message,
                                   const std::string& _positive, const std::string& _negative) {
    positive = _positive;
    negative = _negative;
    VelkorInputDialogUI* window = openAndSetUp(VelkorInputDialogUI::TEMPLATE, [&](VelkorInputDialogUI& _w) {
        _w.setTitle(_title);
        _w.setDescription(_message);
        _w.setPositiveLabel(positive);
        _w.setNegativeLabel(negative);
    });
    if (!window) {
        return;
    }
    window->positiveEvent.add(this, [this] { positiveInputHandler(); });
    window->negativeEvent.add(this, [this] { negativeInputHandler(); });
    pushBack([this] { negativeInputHandler(); });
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

void VelkorDialogInput::unsubscribe() {
    if (VelkorInputDialogUI* w = window()) {
        w->positiveEvent.remove(static_cast<const void*>(this));
        w->negativeEvent.remove(static_cast<const void*>(this));
    }
}
