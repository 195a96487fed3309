/*
 * Opens the key window, listens to it and passes its outcome on as this object's own events. A
 * key, the cancel button and the back key all end in optionSelectedHandler, which closes the
 * window first and then raises one event.
 */
#include "uikit/VelkorKeyInputDialog.h"

void VelkorKeyInputDialog::showDialog(const std::string& _title, const std::string& _message,
                                      const std::string& _positive, const std::string& _negative) {
    // show() passes these very members in, so this can be a self-assignment, which std::string
    // allows.
    positive = _positive;
    negative = _negative;
    VelkorKeyInputDialogUI* window = openAndSetUp(VelkorKeyInputDialogUI::TEMPLATE, [&](VelkorKeyInputDialogUI& _w) {
        _w.setTitle(_title);
        _w.setDescription(_message);
    });
    if (!window) {
        return;
    }
    window->keycodeReceivedEvent.add(this, [this](engine::input::KeyCode _key) { positiveInputHandler(_key); });
    window->inputCanceledEvent.add(this, [this] { negativeInputHandler(); });
    // Keeps a key held during the pop-in from being reported; the window's poppedIn opens the
    // gate.
    window->allowInput = false;
    window->tweenIn(POP_IN_DURATION);
    pushBack([this] { negativeInputHandler(); });
}

void VelkorKeyInputDialog::optionSelectedHandler(std::optional<engine::input::KeyCode> _key) {
    if (_key) {
        confirmationOK(*_key);
    } else {
        confirmationCancelled();
    }
}

void VelkorKeyInputDialog::confirmationOK(engine::input::KeyCode _key) {
    // Closed before raising, so a listener may show the dialog again without this close hitting
    // the new window.
    closeUIAndEventListeners();
    keycodeReceivedEvent.raise(_key);
}

void VelkorKeyInputDialog::confirmationCancelled() {
    closeUIAndEventListeners();
    negativeEvent.raise();
}

void VelkorKeyInputDialog::closeUIAndEventListeners() {
    closeWith(true);
}

void VelkorKeyInputDialog::unsubscribe() {
    if (VelkorKeyInputDialogUI* w = window()) {
        w->keycodeReceivedEvent.remove(static_cast<const void*>(this));
        w->inputCanceledEvent.remove(static_cast<const void*>(this));
    }
}
