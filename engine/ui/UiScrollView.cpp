/*
 * Scrolls by moving the panel's transform and its clip offset by opposite amounts, so the content
 * slides under a window that stays put. beginDrag(), drag() and endDrag() take the pointer's
 * motion; drag() also keeps a smoothed velocity, which update() hands to settle() once the drag is
 * over. settle() coasts, springs along the slide constraintOffset() asks for, and ends the motion.
 * m_dragging and m_moving choose between these phases, and start() must record the home placement
 * before the first move so resetPosition() can return to it.
 */
#include "engine/ui/UiScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiSpace.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

BB_REGISTER_COMPONENT(UiScrollView)

namespace {
constexpr float kRestSpeed = 2.0f;   // UI pixels a second
constexpr float kRestOffset = 0.5f;  // UI pixels
constexpr float kSpring = 13.0f;     // per second
} // namespace

UiPanel* UiScrollView::panel() const { return gameObject().getComponent<UiPanel>(); }

glm::vec2 UiScrollView::allowed(glm::vec2 delta) const {
    switch (movement) {
    case Movement::Horizontal:
        return {delta.x, 0.0f};
    case Movement::Vertical:
        return {0.0f, delta.y};
    case Movement::Unrestricted:
        break;
    }
    return delta;
}

// Also called by beginDrag() and resetPosition(), so the home is recorded before either moves
// anything; the flag makes later calls do nothing.
void UiScrollView::start() {
    if (!m_homeKnown) {
        m_homeKnown = true;
        m_homePosition = transform().localPosition();
        if (const UiPanel* p = panel()) {
            m_homeOffset = p->clipOffset;
        }
    }
}

void UiScrollView::beginDrag() {
    start();
    m_dragging = true;
    m_moving = true;
    m_velocity = glm::vec2(0.0f);
    onDragStarted.raise();
}

void UiScrollView::drag(glm::vec2 rootDelta) {
    // Root pixels into the units the panel moves in.
    glm::vec2 d = rootDelta;
    if (const Transform* parent = transform().parent()) {
        const glm::mat3 parentToRoot = uispace::toRoot(*parent);
        if (!uispace::invertible(parentToRoot)) {
            return;
        }
        // The third component is 0, so the parent's position drops out and only its scale and
        // rotation are undone: under a parent scaled by 2, a drag of 10 root pixels becomes 5
        // units.
        d = glm::vec2(glm::inverse(parentToRoot) * glm::vec3(rootDelta, 0.0f));
    }
    d = allowed(d);
    moveRelative(d);
    const float dt = Time::unscaledDeltaTime();
    // Averages the old velocity with this frame's, which evens out jitter before a flick; a
    // zero-length frame would divide by zero.
    if (dt > 0.0f) {
        m_velocity = glm::mix(m_velocity, d / dt, 0.5f);
    }
}

void UiScrollView::endDrag() {
    if (!m_dragging) {
        return;
    }
    // m_moving stays on, so update() takes over with the last velocity.
    m_dragging = false;
    onDragFinished.raise();
}

void UiScrollView::moveRelative(glm::vec2 delta) {
    if (delta == glm::vec2(0.0f)) {
        return;
    }
    glm::vec3 p = transform().localPosition();
    p.x += delta.x;
    p.y += delta.y;
    transform().setLocalPosition(p);
    if (UiPanel* pnl = panel()) {
        pnl->clipOffset -= delta;
    }
}

// Drops a drag or coast in progress without raising onDragFinished or onStoppedMoving, and applies
// the constraint in one step instead of springing.
void UiScrollView::resetPosition() {
    start();
    m_velocity = glm::vec2(0.0f);
    m_dragging = false;
    m_moving = false;
    transform().setLocalPosition(m_homePosition);
    if (UiPanel* pnl = panel()) {
        pnl->clipOffset = m_homeOffset;
    }
    if (restrictWithinPanel) {
        moveRelative(constraintOffset());
    }
}

Rect UiScrollView::contentBounds() const {
    const glm::mat3 panelToRoot = uispace::toRoot(transform());
    if (!uispace::invertible(panelToRoot)) {
        return Rect{};
    }
    const glm::mat3 toPanel = glm::inverse(panelToRoot);
    bool any = false;
    glm::vec2 lo(0.0f);
    glm::vec2 hi(0.0f);
    for (const UiWidget* w : gameObject().getComponentsInChildren<UiWidget>()) {
        if (&w->gameObject() == &gameObject()) {
            continue; // the window itself
        }
        const Rect r = uispace::bounds(toPanel * uispace::toRoot(w->transform()), w->localRect());
        lo = any ? glm::min(lo, r.min()) : r.min();
        hi = any ? glm::max(hi, r.max()) : r.max();
        any = true;
    }
    return any ? Rect::fromMinMax(lo, hi) : Rect{};
}

glm::vec2 UiScrollView::constraintOffset() const {
    const UiPanel* p = panel();
    if (p == nullptr) {
        return glm::vec2(0.0f);
    }
    if (!uispace::invertible(uispace::toRoot(transform()))) {
        return glm::vec2(0.0f); // squashed flat: nothing to keep inside
    }
    const Rect b = contentBounds();
    const Rect c = p->clipRect();
    glm::vec2 d(0.0f);
    // Short content sticks to the top (left); long content may not show empty space.
    if (movement != Movement::Horizontal) {
        const float cTop = c.y + c.height;
        const float bTop = b.y + b.height;
        // With the clip top at 100 and the content top at 80, d.y is 20 and the content slides up.
        // For long content with the clip bottom at -100 and the content bottom at -60, d.y is -40
        // and it slides down.
        if (b.height <= c.height || cTop > bTop) {
            d.y = cTop - bTop;
        } else if (c.y < b.y) {
            d.y = c.y - b.y;
        }
    }
    if (movement != Movement::Vertical) {
        const float cRight = c.x + c.width;
        const float bRight = b.x + b.width;
        if (b.width <= c.width || c.x < b.x) {
            d.x = c.x - b.x;
        } else if (cRight > bRight) {
            d.x = cRight - bRight;
        }
    }
    return allowed(d);
}

void UiScrollView::settle(float dt) {
    moveRelative(allowed(m_velocity * dt));
    // Exponential decay keeps the slowdown even across frame rates: at damping 6, a 1/60 s frame
    // keeps about 90% of the speed.
    m_velocity *= std::exp(-momentumDamping * dt);
    glm::vec2 off(0.0f);
    if (restrictWithinPanel) {
        off = constraintOffset();
        if (glm::length(off) > kRestOffset) {
            // Covers a share of the gap per frame, about 22% at 1/60 s; the cap at 1 keeps a long
            // frame from overshooting.
            moveRelative(off * std::min(1.0f, kSpring * dt));
            m_velocity *= 0.5f;
        } else {
            moveRelative(off);
            off = glm::vec2(0.0f);
        }
    }
    if (glm::length(m_velocity) < kRestSpeed && glm::length(off) <= kRestOffset) {
        m_velocity = glm::vec2(0.0f);
        m_moving = false;
        onStoppedMoving.raise();
    }
}

void UiScrollView::update() {
    if (m_dragging || !m_moving) {
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0.0f) {
        settle(dt);
    }
}

void UiScrollView::describe(FieldVisitor& f) {
    f.field("movement", movement);
    f.field("restrictWithinPanel", restrictWithinPanel);
    f.field("momentumDamping", momentumDamping);
}

} // namespace engine
