/*
 * Keeps two scene objects opposed: showing one hides the other through the same call, and an empty
 * reference is skipped without keeping the other from being switched.
 */
#include "tutorial/TouchPointTween.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(TouchPointTween)

void TouchPointTween::showPressed() { show(true); }

void TouchPointTween::showReleased() { show(false); }

void TouchPointTween::show(bool _pressed) {
    if (engine::GameObject* p = pressed.get()) {
        p->setActive(_pressed);
    }
    if (engine::GameObject* r = released.get()) {
        r->setActive(!_pressed);
    }
}

void TouchPointTween::describe(engine::FieldVisitor& f) {
    f.field("pressed", pressed);
    f.field("released", released);
}
