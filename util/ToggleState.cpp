/*
 * Switches a state's target objects and its own object on or off together. A selected state also
 * puts its text on the visual and then runs applyLogic(), which derived classes fill in;
 * deselecting runs no logic.
 */
#include "util/ToggleState.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

BB_REGISTER_COMPONENT(ToggleState)

void ToggleState::awake() { findVisual(); }

ToggleState::Visual* ToggleState::findVisual() {
    // A state that starts hidden may be asked to show before it ever woke.
    if (!visual) {
        visual = gameObject().getComponentInChildren<Visual>(true);
    }
    return visual.get();
}

// The base answers true whatever the setting, so a state that does not override this claims to be
// current.
bool ToggleState::isCurrentState() {
    engine::log::warning("Base implementation NOOOOOO!");
    return true;
}

void ToggleState::applyLogic() {}

void ToggleState::toggleState(bool _isSelected) {
    toggleVisualState(_isSelected);
    if (_isSelected) {
        applyLogic();
    }
}

void ToggleState::toggleVisualState(bool _isActiveValueToSet) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        // Targets that no longer resolve are skipped.
        if (engine::GameObject* target = it->get()) {
            target->setActive(_isActiveValueToSet);
        }
    }
    if (_isActiveValueToSet) {
        if (Visual* v = findVisual()) {
            v->applyText();
        }
    }
    gameObject().setActive(_isActiveValueToSet);
}

void ToggleState::describe(engine::FieldVisitor& f) {
    f.field("visual", visual);
    f.field("targets", targets);
}
