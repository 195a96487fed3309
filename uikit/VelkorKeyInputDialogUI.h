#pragma once
// The key-capture window: after its pop-in it reports the first key held, once per showing.
// Mouse buttons and pad buttons are left out (they point at and press the menus, and a pad
// claims its own seat), and so is the back key: the back stack turns that into a cancel.
#include "uikit/VelkorDialogWindow.h"

#include "engine/core/Event.h"
#include "engine/input/KeyCodes.h"

#include <vector>

class VelkorKeyInputDialogUI : public VelkorDialogWindow {
public:
    static constexpr std::string_view TEMPLATE = "VelkorKeyInputDialogUI";

    engine::Event<engine::input::KeyCode> keycodeReceivedEvent;
    engine::Event<> inputCanceledEvent;
    // False until the window has popped in, and again once a key was reported.
    bool allowInput = false;
    // Every key code of the engine, ascending.
    std::vector<engine::input::KeyCode> keycodes;

    static VelkorKeyInputDialogUI* create() { return createDialogWindow<VelkorKeyInputDialogUI>(TEMPLATE); }
    // Whether a held code may be taken as the captured key.
    static bool isCapturable(engine::input::KeyCode _code);

    void waitForInput() { allowInput = true; }
    // The window's cancel button.
    void UI_onNegativePress();

    void awake() override;
    void update() override;
    std::string_view typeName() const override { return "VelkorKeyInputDialogUI"; }

protected:
    void poppedIn() override { waitForInput(); }
};
