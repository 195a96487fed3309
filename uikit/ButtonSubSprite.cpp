/*
 * Keeps two child objects in opposite active states, so that one picture shows at a time. The two
 * public switches go through show(), which skips a picture that is not there.
 */
#include "uikit/ButtonSubSprite.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiMethods.h"

BB_REGISTER_COMPONENT(ButtonSubSprite)
BB_REGISTER_UI_METHOD(ButtonSubSprite, showPressed)
BB_REGISTER_UI_METHOD(ButtonSubSprite, showReleased)

void ButtonSubSprite::show(bool _pressed) {
    if (engine::GameObject* pressed = objectPressed.get()) {
        pressed->setActive(_pressed);
    }
    if (engine::GameObject* released = objectReleased.get()) {
        released->setActive(!_pressed);
    }
}

void ButtonSubSprite::showPressed() { show(true); }

void ButtonSubSprite::showReleased() { show(false); }

void ButtonSubSprite::awake() {
    // The children are looked up only when neither reference is set. With just one set, the other
    // stays empty and the scene's own active states are left as they are.
    if (!objectReleased && !objectPressed) {
        objectReleased = gameObject().findChild("Released");
        objectPressed = gameObject().findChild("Pressed");
        showReleased();
    }
}

void ButtonSubSprite::describe(engine::FieldVisitor& f) {
    f.field("objectReleased", objectReleased);
    f.field("objectPressed", objectPressed);
}
