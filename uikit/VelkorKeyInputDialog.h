/*
 * Front end whose result is an optional key: a value becomes keycodeReceivedEvent, an empty one
 * negativeEvent. The input handlers feed optionSelectedHandler, which picks the confirmation
 * method, and both of those close the dialog before they raise.
 */
#pragma once
// Waits for one key: after the pop-in the first key held is reported and the dialog closes.
// The back key and the window's cancel button report negative instead.
#include "uikit/VelkorDialogFrontEnd.h"
#include "uikit/VelkorKeyInputDialogUI.h"

#include "engine/core/Event.h"

#include <optional>
#include <string>

class VelkorKeyInputDialog : public VelkorDialogFrontEnd<VelkorKeyInputDialogUI> {
public:
    static constexpr const char* DEFAULT_CONFIRMATION_POSITIVE = "UI-Icon-Check";
    static constexpr const char* DEFAULT_CONFIRMATION_NEGATIVE = "CANCEL";

    engine::Event<engine::input::KeyCode> keycodeReceivedEvent;
    engine::Event<> negativeEvent;
    // The labels of the latest showDialog call, or the constructor's until then. show() reuses
    // them, so labels passed to showDialog also serve later show() calls.
    std::string positive;
    std::string negative;

    VelkorKeyInputDialog(std::string _positiveButton, std::string _negativeButton)
        : positive(std::move(_positiveButton)), negative(std::move(_negativeButton)) {}
    // The window's listeners capture this object, so they must go before it does. A base
    // destructor could no longer reach this override.
    ~VelkorKeyInputDialog() override { unsubscribe(); }

    void show(const std::string& _title, const std::string& _message) { showDialog(_title, _message, positive, negative); }
    void showDialog(const std::string& _title, const std::string& _message, const std::string& _positive,
                    const std::string& _negative);

    void positiveInputHandler(engine::input::KeyCode _key) { optionSelectedHandler(_key); }
    void negativeInputHandler() { optionSelectedHandler(std::nullopt); }
    void optionSelectedHandler(std::optional<engine::input::KeyCode> _key);
    void confirmationOK(engine::input::KeyCode _key);
    void confirmationCancelled();
    void closeUIAndEventListeners();

private:
    void unsubscribe() override;
};
