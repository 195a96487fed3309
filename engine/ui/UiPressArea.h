#pragma once
// The part of the UI that reacts to touches, the mouse and the focus keys. The root hit-tests
// areas topmost first (panel depth, then depth, then later in the tree); an area that `Stop`s
// keeps the pointer from reaching areas below, `Pass` lets them have it too, `Ignore` (or a
// disabled component) is not hit at all.
//
// Events: onPress when a pointer goes down on it (or the focus key), onRelease when that pointer
// lets go, onClick if it let go still over it, onPointerEnter / onPointerLeave as a pressed
// pointer (or the hovering mouse) moves on or off it, onFocus(bool) as key focus comes and goes.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

class UiWidget;

class UiPressArea : public Component {
public:
    enum class Filter { Stop = 0, Pass = 1, Ignore = 2 };

    Filter filter = Filter::Stop;
    // Take the rectangle of the widget on the same object; off, `size` and `center` are used.
    bool autoResize = true;
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 center{0.0f, 0.0f};
    // The focus keys can walk onto it.
    bool focusable = true;
    // Explicit neighbours for the focus keys; empty ones are found by position.
    Ref<GameObject> selectOnUp;
    Ref<GameObject> selectOnDown;
    Ref<GameObject> selectOnLeft;
    Ref<GameObject> selectOnRight;

    Event<> onPress;
    Event<> onRelease;
    Event<> onClick;
    Event<> onPointerEnter;
    Event<> onPointerLeave;
    Event<bool> onFocus;

    // The hit rectangle in the object's own units.
    Rect hitRect() const;
    // The same, with the object's own widget already at hand (nullptr: none).
    Rect hitRect(const UiWidget* own) const;
    bool isPressed() const { return m_pressCount > 0; }
    bool isHovered() const { return m_hovered; }
    bool hasFocus() const { return m_focused; }

    // Driven by the root's input router (and usable by tests).
    void press();
    void release(bool click);
    void pointerEnter();
    void pointerLeave();
    void setFocused(bool focused);

    void onDisable() override;
    void describe(FieldVisitor& f) override;

private:
    int m_pressCount = 0;
    bool m_hovered = false;
    bool m_focused = false;
};

} // namespace engine
