/*
 * Keeps the labels and outward events of a dialog whose window is handled by the base front end.
 * The constructor stores starting labels and showDialog overwrites them, so a later show repeats
 * the texts used last. The input handlers pass a stored label to one selection step instead of
 * raising events themselves.
 */
#pragma once
// A choice of three: positive, negative and cancel. The back key means cancel.
#include "uikit/VelkorDialogFrontEnd.h"
#include "uikit/VelkorThreeButtonDialogUI.h"

#include "engine/core/Event.h"

#include <string>

class VelkorThreeButtonDialog : public VelkorDialogFrontEnd<VelkorThreeButtonDialogUI> {
public:
    enum class DisableButtonOption { Positive = 0, Negative = 1 };
    static constexpr const char* DEFAULT_CONFIRMATION_POSITIVE = "UI-Icon-Check";
    static constexpr const char* DEFAULT_CONFIRMATION_NEGATIVE = "NO";
    static constexpr const char* DEFAULT_CONFIRMATION_CANCEL = "UI-Icon-Menu";

    engine::Event<> positiveEvent;
    engine::Event<> negativeEvent;
    engine::Event<> cancelEvent;
    std::string positive;
    std::string negative;
    std::string cancel;

    VelkorThreeButtonDialog(std::string _positiveButton, std::string _negativeButton, std::string _cancelButton)
        : positive(std::move(_positiveButton)), negative(std::move(_negativeButton)),
          cancel(std::move(_cancelButton)) {}
    // The window's listeners capture this, so they are removed while the dialog still exists. The
    // base destructor could no longer reach this override.
    ~VelkorThreeButtonDialog() override { unsubscribe(); }

    void show(const std::string& _title, const std::string& _message) {
        // The members arrive in showDialog as references to themselves and are assigned to
        // themselves there, which std::string permits.
        showDialog(_title, _message, positive, negative, cancel);
    }
    void showDialog(const std::string& _title, const std::string& _message, const std::string& _positive,
                    const std::string& _negative, const std::string& _cancel);
    void disableButton(DisableButtonOption _button);

    void positiveInputHandler() { optionSelectedHandler(positive); }
    void negativeInputHandler() { optionSelectedHandler(negative); }
    void cancelInputHandler() { optionSelectedHandler(cancel); }
    void optionSelectedHandler(const std::string& _button);
    void responsePositive();
    void responseNegative();
    void responseCancel();
    void closeUIAndEventListeners();

private:
    void unsubscribe() override;
};
