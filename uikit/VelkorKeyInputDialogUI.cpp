/*
 * Polls the held keys in update and raises an event for one of them while input is allowed.
 */
#include "uikit/VelkorKeyInputDialogUI.h"

#include "util/SceneActions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"

BB_REGISTER_COMPONENT(VelkorKeyInputDialogUI)
BB_SCENE_ACTION(VelkorKeyInputDialogUI, UI_onNegativePress)

using engine::input::Input;
using engine::input::KeyCode;
namespace Key = engine::input::Key;

bool VelkorKeyInputDialogUI::isCapturable(KeyCode _code) {
    // The single comparison shuts out MouseLeft and every code above it, so it relies on the order
    // of the key codes.
    return _code != Key::None && _code != Key::Escape && _code < Key::MouseLeft;
}

void VelkorKeyInputDialogUI::awake() { keycodes = engine::input::allKeyCodes(); }

void VelkorKeyInputDialogUI::update() {
    if (!allowInput || keycodeReceivedEvent.empty() || !Input::anyKey()) {
        return;
    }
    // Walks from the highest code down, so of two capturable keys held together the higher code
    // wins.
    for (auto it = keycodes.rbegin(); it != keycodes.rend(); ++it) {
        if (isCapturable(*it) && Input::getKey(*it)) {
            // Cleared before raising, so a listener that calls waitForInput is not overruled
            // afterwards.
            allowInput = false;
            keycodeReceivedEvent.raise(*it);
            return;
        }
    }
}

void VelkorKeyInputDialogUI::UI_onNegativePress() { inputCanceledEvent.raise(); }
