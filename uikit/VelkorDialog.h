#pragma once
// A confirmation with a positive and a negative button. The back key means negative. Create it
// with its labels, subscribe, then show it; a choice closes it before its event is raised, so a
// listener may open another dialog at once.
#include "uikit/VelkorDialogFrontEnd.h"
#include "uikit/VelkorDialogUI.h"

#include "engine/core/Event.h"

#include <string>

class VelkorDialog : public VelkorDialogFrontEnd<VelkorDialogUI> {
public:
    enum class DisableButtonOption { Positive = 0, Negative = 1 };
    static constexpr const char* DEFAULT_CONFIRMATION_POSITIVE = "UI-Icon-Check";
    static constexpr const char* DEFAULT_CONFIRMATION_NEGATIVE = "CANCEL";

    engine::Event<> positiveEvent;
    engine::Event<> negativeEvent;
    std::string positive;
    std::string negative;

    VelkorDialog(std::string _positiveButton, std::string _negativeButton);
    ~VelkorDialog() override;

    void show(const std::string& _title, const std::string& _message) { showDialog(_title, _message, positive, negative); }
    void showDialog(const std::string& _title, const std::string& _message, const std::string& _positive,
                    const std::string& _negative);
    void disableButton(DisableButtonOption _button);

    void positiveInputHandler() { optionSelectedHandler(positive); }
    void negativeInputHandler() { optionSelectedHandler(negative); }
    void optionSelectedHandler(const std::string& _button);
    void confirmationOK();
    void confirmationCancelled();
    void closeUIAndEventListeners();

private:
    void unsubscribe() override;
};
