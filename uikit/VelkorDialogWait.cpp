/*
 * Keeps a wait window open until its owner, or the user where allowed, ends it. finish() and
 * cancelWait() both close the window first and then raise their own event.
 */
#include "uikit/VelkorDialogWait.h"

void VelkorDialogWait::showDialog(const std::string& _title, const std::string& _message,
                                  const std::string& _buttonLabel, bool _isCancellable) {
    buttonLabel = _buttonLabel;
    isCancellable = _isCancellable;
    VelkorWaitDialogUI* window = openAndSetUp(VelkorWaitDialogUI::TEMPLATE, [&](VelkorWaitDialogUI& _w) {
        _w.setTitle(_title);
        _w.setDescription(_message);
        _w.setButtonLabel(buttonLabel);
    });
    if (!window) {
        return;
    }
    // A non-cancellable wait is still shown, but its button is disabled and this call adds no
    // listener and no back callback.
    if (!isCancellable) {
        window->disableButton();
        return;
    }
    window->enableButton();
    window->canceledEvent.add(this, [this] { cancelInputHandler(); });
    pushBack([this] { cancelInputHandler(); });
}

void VelkorDialogWait::setMessage(const std::string& _newMessage) {
    if (VelkorWaitDialogUI* w = window()) {
        w->setDescription(_newMessage);
    }
}

void VelkorDialogWait::cancelInputHandler() {
    // Checked at each press, so clearing the flag while the window is open also stops user
    // cancels. The owner's cancelWait() does not pass through here.
    if (!isCancellable) {
        return;
    }
    cancelWait();
}

void VelkorDialogWait::finish() {
    close();
    finishedEvent.raise();
}

void VelkorDialogWait::cancelWait() {
    close();
    cancelledEvent.raise();
}

void VelkorDialogWait::close() { closeWith(false); }

void VelkorDialogWait::unsubscribe() {
    if (VelkorWaitDialogUI* w = window()) {
        w->canceledEvent.remove(static_cast<const void*>(this));
    }
}
