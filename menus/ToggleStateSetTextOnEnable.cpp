/*
 * Writes this state's text into the label of the switch it belongs to. A missing switch or label
 * leaves the text unset without an error, and isDisabled turns the whole step off.
 */
#include "menus/ToggleStateSetTextOnEnable.h"

#include "menus/OptionToggle.h"
#include "uikit/VelkorLabel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(ToggleStateSetTextOnEnable)

void ToggleStateSetTextOnEnable::applyText() {
    if (isDisabled) {
        return;
    }
    // Looked up on first use and then kept; a toggle set in the scene data takes precedence.
    if (!toggle) {
        toggle = gameObject().getComponentInParent<OptionToggle>(true);
    }
    OptionToggle* t = toggle.get();
    if (VelkorLabel* label = t ? t->label.get() : nullptr) {
        label->setText(labelText);
    }
}

void ToggleStateSetTextOnEnable::describe(engine::FieldVisitor& f) {
    f.field("toggle", toggle);
    f.field("labelText", labelText);
    f.field("isDisabled", isDisabled);
}
