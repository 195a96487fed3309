/*
 * Times a press on a UI press area and decides between a full press and a short tap. The area's
 * press, release and pointer-leave events arrive at the UI_ methods, update() adds up unscaled
 * time while the state is Pressing, and endPress() returns it to Free.
 */
#include "input/PressAndHoldButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiPressArea.h"

BB_REGISTER_COMPONENT(PressAndHoldButton)
BB_REGISTER_UI_METHOD(PressAndHoldButton, UI_onPress)
BB_REGISTER_UI_METHOD(PressAndHoldButton, UI_onRelease)
BB_REGISTER_UI_METHOD(PressAndHoldButton, UI_onHoverOut)

namespace {
constexpr float HOLD_TOLERANCE = 1e-5f;
}

void PressAndHoldButton::awake() {
    if (auto* area = gameObject().getComponent<engine::UiPressArea>()) {
        // Removing first keeps one subscription per event if awake() runs again; a doubled one
        // would call the handler twice.
        area->onPress.remove(this, &PressAndHoldButton::UI_onPress);
        area->onRelease.remove(this, &PressAndHoldButton::UI_onRelease);
        area->onPointerLeave.remove(this, &PressAndHoldButton::UI_onHoverOut);
        area->onPress.add(this, &PressAndHoldButton::UI_onPress);
        area->onRelease.add(this, &PressAndHoldButton::UI_onRelease);
        area->onPointerLeave.add(this, &PressAndHoldButton::UI_onHoverOut);
    }
}

void PressAndHoldButton::onDestroy() {
    if (auto* area = gameObject().getComponent<engine::UiPressArea>()) {
        area->onPress.remove(this, &PressAndHoldButton::UI_onPress);
        area->onRelease.remove(this, &PressAndHoldButton::UI_onRelease);
        area->onPointerLeave.remove(this, &PressAndHoldButton::UI_onHoverOut);
    }
}

void PressAndHoldButton::UI_onPress() {
    if (state == PressState::Pressing) {
        return;
    }
    startPress();
}

void PressAndHoldButton::startPress() {
    state = PressState::Pressing;
    m_pressedTime = 0.0f;
    pressStartedEvent.raise();
}

void PressAndHoldButton::update() {
    if (state != PressState::Pressing) {
        return;
    }
    // With fullPressTime at 2, holding for 1.5 seconds gives a value of 0.75; from about 0.99999
    // on, the full press fires.
    m_pressedTime += engine::Time::unscaledDeltaTime();
    // A zero hold time completes on the first frame instead of dividing by it.
    m_pressedValue = fullPressTime > 0.0f ? m_pressedTime / fullPressTime : 1.0f;
    // Frame times summed in float fall a hair short of the exact hold; that still counts as full.
    if (m_pressedValue >= 1.0f - HOLD_TOLERANCE) {
        m_pressedValue = 1.0f;
        fullPressEvent.invoke();
        endPress();
    }
}

void PressAndHoldButton::UI_onRelease() {
    // After a full press or a pointer leave the state is already Free, so the release that follows
    // fires no tap.
    if (state != PressState::Pressing) {
        return;
    }
    // The end is announced before the tap, whereas a full press fires its actions before the end.
    endPress();
    shortTapEvent.invoke();
}

void PressAndHoldButton::release() { endPress(); }

void PressAndHoldButton::UI_onHoverOut() { endPress(); }

void PressAndHoldButton::endPress() {
    state = PressState::Free;
    // Only the time is cleared; pressedValue() keeps the last fraction until update() runs during
    // the next press.
    m_pressedTime = 0.0f;
    pressEndedEvent.raise();
}

void PressAndHoldButton::describe(engine::FieldVisitor& f) {
    f.field("fullPressTime", fullPressTime);
    fullPressEvent.describe(f, "fullPressEvent");
    shortTapEvent.describe(f, "shortTapEvent");
}
