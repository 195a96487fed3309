/*
 * Holds an area's press, hover and focus state and raises the matching events. Presses are
 * counted, so several pointers can hold the area at once. Hover and focus are flags, and their
 * events are raised only when the flag changes.
 */
#include "engine/ui/UiPressArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiWidget.h"

namespace engine {

BB_REGISTER_COMPONENT(UiPressArea)

Rect UiPressArea::hitRect() const { return hitRect(autoResize ? gameObject().getComponent<UiWidget>() : nullptr); }

Rect UiPressArea::hitRect(const UiWidget* own) const {
    // With autoResize on but no widget at hand, size and center apply.
    if (autoResize && own != nullptr) {
        return own->localRect();
    }
    return Rect::centered(center, size);
}

void UiPressArea::press() {
    ++m_pressCount;
    onPress.raise();
}

void UiPressArea::release(bool click) {
    // A release can arrive after onDisable() has cleared the count, which must not go below zero.
    if (m_pressCount > 0) {
        --m_pressCount;
    }
    onRelease.raise();
    if (click) {
        onClick.raise();
    }
}

void UiPressArea::pointerEnter() {
    if (!m_hovered) {
        m_hovered = true;
        onPointerEnter.raise();
    }
}

void UiPressArea::pointerLeave() {
    if (m_hovered) {
        m_hovered = false;
        onPointerLeave.raise();
    }
}

void UiPressArea::setFocused(bool focused) {
    if (m_focused != focused) {
        m_focused = focused;
        onFocus.raise(focused);
    }
}

void UiPressArea::onDisable() {
    // A press that can no longer end here is forgotten, not released.
    m_pressCount = 0;
    // Hover ends without onPointerLeave, while an area that had focus still raises onFocus(false).
    m_hovered = false;
    setFocused(false);
}

void UiPressArea::describe(FieldVisitor& f) {
    f.field("filter", filter);
    f.field("autoResize", autoResize);
    f.field("size", size);
    f.field("center", center);
    f.field("focusable", focusable);
    f.field("selectOnUp", selectOnUp);
    f.field("selectOnDown", selectOnDown);
    f.field("selectOnLeft", selectOnLeft);
    f.field("selectOnRight", selectOnRight);
}

} // namespace engine
