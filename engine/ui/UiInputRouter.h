#pragma once
// Turns this frame's touches, mouse and focus keys into press-area events for one UI root.
//
// Pointers: a touch (or the mouse's left button) going down presses what targetAt() finds; moving
// off and back raises leave/enter; letting go releases, and clicks if still over it. A pointer
// that went down in a scroll view and moves further than a few pixels drags it instead: the
// press is then let go without a click. The mouse without a button hovers.
//
// Keys and pads: arrows or the d-pad walk a visible focus between focusable areas (explicit
// neighbours first, else the nearest in that direction); Enter or pad A press the focused area
// and its release clicks it. Pointer use hides the focus ring until a key is used again.
#include "engine/core/Ref.h"
#include "engine/ui/UiPressArea.h"
#include "engine/ui/UiScrollView.h"
#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class UiFrame;
class UiRoot;
struct UiCamera;

class UiInputRouter {
public:
    // Drag distance in UI pixels after which a press in a scroll view becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    void process(UiRoot& root, const UiFrame& frame);

    // One pointer's frame (touch pixels); process() feeds every current touch through it.
    void pointer(const UiFrame& frame, const UiCamera& camera, const input::Touch& touch);
    void hover(const UiFrame& frame, const UiCamera& camera, glm::vec2 mousePixels);
    // A focus key: a direction (x, y in -1..1) or the press key going down / up.
    void navigate(const UiFrame& frame, glm::vec2 direction);
    void submit(const UiFrame& frame, bool down);

    UiPressArea* focused() const { return m_focus.get(); }
    void setFocus(UiPressArea* area);
    bool focusVisible() const { return m_focusVisible && m_focus.get() != nullptr; }
    // Shows the focus ring as if a focus key had been used.
    void showFocus() { m_focusVisible = true; }
    // Lets go of every press without clicks (the root went away).
    void releaseAll();

private:
    struct Pointer {
        int id = 0;
        std::vector<Ref<UiPressArea>> pressed;
        Ref<UiScrollView> scroll;
        glm::vec2 start{0.0f};
        glm::vec2 last{0.0f};
        bool inside = true;
        bool dragging = false;
        bool seen = false;
        bool done = false;
    };
    Pointer* find(int id);
    void begin(const UiFrame& frame, const input::Touch& touch, glm::vec2 at);
    void end(Pointer& p, glm::vec2 at, bool canceled);
    bool isCandidate(const UiFrame& frame, const UiPressArea* area) const;
    void dropInvalidFocus(const UiFrame& frame);

    std::vector<Pointer> m_pointers;
    Ref<UiPressArea> m_focus;
    Ref<UiPressArea> m_keyPressed;
    Ref<UiPressArea> m_hovered;
    bool m_focusVisible = false;
    bool m_mouseSeen = false;
    bool m_mouseMoved = false;
    glm::vec2 m_lastMouse{0.0f};
};

} // namespace engine
