/*
 * Each enable switches one object on and the other off by the compile-time KEYBOARD_BUILD; an
 * unset reference is skipped.
 */
#include "menus/IconOrKeyLabel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(IconOrKeyLabel)

void IconOrKeyLabel::onEnable() {
    if (engine::GameObject* touch = showForTouch.get()) {
        touch->setActive(!KEYBOARD_BUILD);
    }
    if (engine::GameObject* keyboard = showForKeyboard.get()) {
        keyboard->setActive(KEYBOARD_BUILD);
    }
}

void IconOrKeyLabel::describe(engine::FieldVisitor& f) {
    f.field("showForTouch", showForTouch);
    f.field("showForKeyboard", showForKeyboard);
}
