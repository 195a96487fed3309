#pragma once
// A text-input dialog: OK reports what was typed (empty when nothing was, never the field's
// hint), Cancel and the back key report negative. It appears and goes at once.
#include "uikit/VelkorDialogFrontEnd.h"
#include "uikit/VelkorInputDialogUI.h"

#include "engine/core/Event.h"

#include <string>

class VelkorDialogInput : public VelkorDialogFrontEnd<VelkorInputDialogUI> {
public:
    static constexpr const char* DEFAULT_CONFIRMATION_POSITIVE = "OK";
    static constexpr const char* DEFAULT_CONFIRMATION_NEGATIVE = "Cancel";

    engine::Event<std::string> positiveEvent;
    engine::Event<> negativeEvent;
    std::string positive;
    std::string negative;

    VelkorDialogInput(std::string _positiveButton, std::string _negativeButton)
        : positive(std::move(_positiveButton)), negative(std::move(_negativeButton)) {}
    ~VelkorDialogInput() override { unsubscribe(); }

    void show(const std::string& _title, const std::string& _message) { showDialog(_title, _message, positive, negative); }
    void showDialog(const std::string& _title, const std::string& _message, const std::string& _positive,
                    const std::string& _negative);

    void positiveInputHandler() { optionSelectedHandler(positive); }
    void negativeInputHandler() { optionSelectedHandler(negative); }
    void optionSelectedHandler(const std::string& _button);
    void confirmationOK();
    void confirmationCancelled();
    void closeUIAndEventListeners();

private:
    void unsubscribe() override;
};
