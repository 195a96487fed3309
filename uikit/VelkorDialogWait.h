#pragma once
// A wait with a spinner. Its owner ends it with finish() or cancelWait(); a cancellable one
// also ends on its cancel button or the back key, a non-cancellable one ignores both.
#include "uikit/VelkorDialogFrontEnd.h"
#include "uikit/VelkorWaitDialogUI.h"

#include "engine/core/Event.h"

#include <string>

class VelkorDialogWait : public VelkorDialogFrontEnd<VelkorWaitDialogUI> {
public:
    static constexpr const char* DEFAULT_CONFIRMATION_POSITIVE = "CANCEL";

    engine::Event<> cancelledEvent;
    engine::Event<> finishedEvent;
    std::string buttonLabel;
    bool isCancellable = false;

    VelkorDialogWait(std::string _positiveButton, bool _isCancellable)
        : buttonLabel(std::move(_positiveButton)), isCancellable(_isCancellable) {}
    ~VelkorDialogWait() override { unsubscribe(); }

    void show(const std::string& _title, const std::string& _message) {
        showDialog(_title, _message, buttonLabel, isCancellable);
    }
    void showDialog(const std::string& _title, const std::string& _message, const std::string& _buttonLabel,
                    bool _isCancellable);
    // Replaces the message of the open window; nothing when closed.
    void setMessage(const std::string& _newMessage);

    void cancelInputHandler();
    void finish();
    void cancelWait();

private:
    void close();
    void unsubscribe() override;
};
