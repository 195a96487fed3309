/*
 * Shows the name of the key TouchAreas holds for one seat. First awake settles the label and the
 * seat, then start listens for input changes and writes the first text, and onDestroy stops
 * listening.
 */
#include "menus/InputKeyLabel.h"

#include "input/TouchAreas.h"
#include "menus/PlayerSelectScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCodes.h"
#include "engine/ui/UiLabel.h"

BB_REGISTER_COMPONENT(InputKeyLabel)

void InputKeyLabel::awake() {
    if (!label) {
        label = gameObject().getComponent<engine::UiLabel>();
    }
    resetIndex();
}

void InputKeyLabel::resetIndex() {
    // Without an enclosing seat, playerIndex keeps the value it already had.
    if (const PlayerSelectScript* seat = gameObject().getComponentInParent<PlayerSelectScript>(true)) {
        playerIndex = seat->index;
    }
}

void InputKeyLabel::start() {
    // Removing first keeps a single registration even if start runs again.
    TouchAreas::playerInputChangedEvent.remove(this, &InputKeyLabel::updateKeyLabel);
    TouchAreas::playerInputChangedEvent.add(this, &InputKeyLabel::updateKeyLabel);
    updateKeyLabel();
}

void InputKeyLabel::onDestroy() { TouchAreas::playerInputChangedEvent.remove(this, &InputKeyLabel::updateKeyLabel); }

void InputKeyLabel::updateKeyLabel() {
    if (engine::UiLabel* l = label.get()) {
        l->setText(engine::input::keyCodeName(TouchAreas::getKey(playerIndex)));
    }
}

void InputKeyLabel::describe(engine::FieldVisitor& f) {
    f.field("label", label);
    f.field("playerIndex", playerIndex);
}
