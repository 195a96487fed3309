#pragma once
// The key-binding screen: each of its four buttons opens the key-capture dialog for one seat and
// binds the key pressed. A key another seat already has is swapped: that seat takes this seat's
// old key, so no two seats ever share a key.
#include "engine/core/Component.h"
#include "engine/input/KeyCodes.h"

#include <memory>
#include <string>

class VelkorKeyInputDialog;

class KeybindingCustomizer : public engine::Component {
public:
    static constexpr const char* CAPTURE_TITLE = "PRESS ANY KEY";

    int waitingForKeyPlayerIndex = -1;

    // The capture dialog's message for a seat, naming its corner of the screen.
    static std::string seatMessage(int _playerIndex);

    void UI_changePlayer1Key() { startCapture(0); }
    void UI_changePlayer2Key() { startCapture(1); }
    void UI_changePlayer3Key() { startCapture(2); }
    void UI_changePlayer4Key() { startCapture(3); }
    void receiveInput(engine::input::KeyCode _keyCode);

    KeybindingCustomizer();
    ~KeybindingCustomizer() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "KeybindingCustomizer"; }

private:
    void startCapture(int _playerIndex);
    void captureCancelled() { waitingForKeyPlayerIndex = -1; }

    std::unique_ptr<VelkorKeyInputDialog> m_dialog;
};
