/*
 * Passes a tap on to a ToggleStateHolder, which moves to its next state, and gives the background
 * its enabled or disabled look on request. On awake it looks for unset parts with a child search,
 * then initializes the holder.
 */
#include "menus/OptionToggle.h"

#include "audio/AudioManager.h"
#include "menus/ToggleStateHolder.h"
#include "uikit/VelkorLabel.h"
#include "uikit/VelkorUIBackground.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiMethods.h"

BB_REGISTER_COMPONENT(OptionToggle)
BB_REGISTER_UI_METHOD(OptionToggle, UI_toggle)

void OptionToggle::awake() {
    if (!label) {
        label = gameObject().getComponentInChildren<VelkorLabel>(true);
    }
    if (!background) {
        background = gameObject().getComponentInChildren<VelkorUIBackground>(true);
    }
    if (!states) {
        states = gameObject().getComponentInChildren<ToggleStateHolder>(true);
    }
    // Must come after the search above, since it works on the holder found there; without one it
    // does nothing.
    loadState();
}

void OptionToggle::loadState() {
    if (ToggleStateHolder* holder = states.get()) {
        holder->initialize();
    }
}

void OptionToggle::UI_toggle() {
    ToggleStateHolder* holder = states.get();
    // Checked before the sound, so a switch without states stays silent and only logs.
    if (!holder) {
        engine::log::warning("OptionToggle states not setup: " + gameObject().name());
        return;
    }
    AudioManager::playEffect(AudioID::Toggle);
    holder->nextState();
}

// Like showDisabled, changes only the background; the label and the holder's state stay as they
// are.
void OptionToggle::showEnabled() {
    if (VelkorUIBackground* b = background.get()) {
        b->setState(SpriteDisplayState::Enabled);
    }
}

void OptionToggle::showDisabled() {
    if (VelkorUIBackground* b = background.get()) {
        b->setState(SpriteDisplayState::Disabled);
    }
}

void OptionToggle::describe(engine::FieldVisitor& f) {
    f.field("label", label);
    f.field("background", background);
    f.field("states", states);
}
