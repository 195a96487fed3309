/*
 * Turns press, release and pointer-leave events of a press area into a click, using a two-value
 * state. A press arms it, leaving disarms it, and a release counts only while it is armed. awake()
 * subscribes to the area on the same object, and onDestroy() unsubscribes.
 */
#include "uikit/FullClick.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiPressArea.h"

BB_REGISTER_COMPONENT(FullClick)
BB_REGISTER_UI_METHOD(FullClick, UI_onPress)
BB_REGISTER_UI_METHOD(FullClick, UI_onRelease)
BB_REGISTER_UI_METHOD(FullClick, UI_onHoverOut)

void FullClick::UI_onPress() {
    if (state != STATE_PRESSED) {
        state = STATE_PRESSED;
    }
}

void FullClick::UI_onRelease() {
    if (state == STATE_PRESSED) {
        // Reset before the callbacks run, so they already see the unpressed state and a second
        // release without a new press raises nothing.
        state = STATE_UNPRESSED;
        fullClickEvent.invoke();
        clicked.raise();
    }
}

// Coming back onto the element with the pointer still down does not arm it again; that takes a new
// press.
void FullClick::UI_onHoverOut() { state = STATE_UNPRESSED; }

void FullClick::awake() {
    m_area = gameObject().getComponent<engine::UiPressArea>();
    if (engine::UiPressArea* area = m_area.get()) {
        area->onPress.add(this, &FullClick::UI_onPress);
        area->onRelease.add(this, &FullClick::UI_onRelease);
        area->onPointerLeave.add(this, &FullClick::UI_onHoverOut);
    }
}

void FullClick::onDestroy() {
    if (engine::UiPressArea* area = m_area.get()) {
        area->onPress.remove(this, &FullClick::UI_onPress);
        area->onRelease.remove(this, &FullClick::UI_onRelease);
        area->onPointerLeave.remove(this, &FullClick::UI_onHoverOut);
    }
}

void FullClick::describe(engine::FieldVisitor& f) { fullClickEvent.describe(f, "fullClickEvent"); }
