/*
 * Ties a sprite's visibility and fill to a hold button. The button's start and end events switch
 * the sprite's object on and off, and lateUpdate copies the hold's progress into the fill. Both
 * references are checked at each use, so either may be empty.
 */
#include "uikit/PressEffect.h"

#include "input/PressAndHoldButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSprite.h"

BB_REGISTER_COMPONENT(PressEffect)

void PressEffect::show() {
    if (engine::UiSprite* s = effectSprite.get()) {
        s->gameObject().setActive(true);
    }
}

void PressEffect::hide() {
    if (engine::UiSprite* s = effectSprite.get()) {
        s->gameObject().setActive(false);
    }
}

void PressEffect::awake() {
    if (PressAndHoldButton* b = button.get()) {
        b->pressStartedEvent.add(this, &PressEffect::show); // replaces an earlier subscription
        b->pressEndedEvent.add(this, &PressEffect::hide);
    }
    // The sprite's object may be active when the scene loads, so it is hidden until the first
    // press.
    hide();
}

void PressEffect::lateUpdate() {
    const PressAndHoldButton* b = button.get();
    engine::UiSprite* s = effectSprite.get();
    if (b && s) {
        s->fillAmount = b->pressedValue();
    }
}

// Names the same object and method pairs as awake, so the button keeps no callback into a
// destroyed component.
void PressEffect::onDestroy() {
    if (PressAndHoldButton* b = button.get()) {
        b->pressStartedEvent.remove(this, &PressEffect::show);
        b->pressEndedEvent.remove(this, &PressEffect::hide);
    }
}

void PressEffect::describe(engine::FieldVisitor& f) {
    f.field("effectSprite", effectSprite);
    f.field("button", button);
}
