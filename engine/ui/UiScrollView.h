#pragma once
// Drag-to-scroll for a clipping panel on the same object. A drag moves the panel and its clip
// offset together (the content slides, the window stays); after the drag the content coasts on
// its momentum and springs back inside the panel. Runs on real time.
//
// Events: onDragStarted when a drag begins, onDragFinished when the finger lets go,
// onStoppedMoving once the content has come to rest after being moved.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class UiPanel;

class UiScrollView : public Component {
public:
    enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2 };

    Movement movement = Movement::Vertical;
    bool restrictWithinPanel = true;
    // How quickly a flick slows down (per second).
    float momentumDamping = 6.0f;

    Event<> onDragStarted;
    Event<> onDragFinished;
    Event<> onStoppedMoving;

    bool isDragging() const { return m_dragging; }
    bool isMoving() const { return m_moving; }
    UiPanel* panel() const;

    // Driven by the root's input router (and by tests). Deltas are in UI root pixels.
    void beginDrag();
    void drag(glm::vec2 rootDelta);
    void endDrag();

    // Slides the content by `delta` (panel-parent units) keeping the window in place.
    void moveRelative(glm::vec2 delta);
    // Back to where the content started, at rest.
    void resetPosition();
    // Union of the widgets below the panel, in the panel's units.
    Rect contentBounds() const;
    // The slide that would bring the content back inside the panel.
    glm::vec2 constraintOffset() const;

    void start() override;
    void update() override;
    void describe(FieldVisitor& f) override;

private:
    glm::vec2 allowed(glm::vec2 delta) const;
    void settle(float dt);

    glm::vec3 m_homePosition{0.0f};
    glm::vec2 m_homeOffset{0.0f};
    glm::vec2 m_velocity{0.0f};
    bool m_homeKnown = false;
    bool m_dragging = false;
    bool m_moving = false;
};

} // namespace engine
