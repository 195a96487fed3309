/*
 * Holds a widget's rectangle and works it out from its anchors. applyAnchors() finds a target,
 * carries the target's rectangle into the space of this widget's parent, turns the four edge pairs
 * into coordinates and writes back both size and local position. onEnable(), start() and
 * updateAnchors() lead to it, and a placement given up under a flattened parent is remembered in
 * m_anchorsPending.
 */
#include "engine/ui/UiWidget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSpace.h"

#include <algorithm>

namespace engine {

BB_REGISTER_COMPONENT(UiWidget)

void UiWidget::setSize(float w, float h) {
    // Crossed anchors can ask for a negative size; it becomes 0.
    width = std::max(0.0f, w);
    height = std::max(0.0f, h);
}

Rect UiWidget::localRect() const { return {-pivot.x * width, -pivot.y * height, width, height}; }

void UiWidget::setAnchor(GameObject* target, float left, float bottom, float right, float top) {
    setAnchor(target, {0.0f, left}, {0.0f, bottom}, {1.0f, right}, {1.0f, top});
}

void UiWidget::setAnchor(GameObject* target, glm::vec2 left, glm::vec2 bottom, glm::vec2 right, glm::vec2 top) {
    anchored = true;
    anchorTarget = target;
    leftAnchor = left;
    bottomAnchor = bottom;
    rightAnchor = right;
    topAnchor = top;
}

GameObject* UiWidget::resolveAnchorTarget() const {
    if (GameObject* target = anchorTarget.get()) {
        return target;
    }
    // The walk starts at the parent, so the widget cannot find itself, and it steps over groups
    // that hold no widget.
    for (Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().getComponent<UiWidget>() != nullptr) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

void UiWidget::applyAnchors() {
    if (!anchored) {
        return;
    }
    GameObject* target = resolveAnchorTarget();
    if (target == nullptr || target == &gameObject()) {
        return;
    }
    // The target's rectangle seen from this widget's parent.
    Rect targetRect{0.0f, 0.0f, 0.0f, 0.0f};
    // A target without a widget keeps the empty rectangle, so the edges are measured from its
    // origin.
    if (const UiWidget* w = target->getComponent<UiWidget>()) {
        targetRect = w->anchorRect();
    }
    const glm::mat3 parentToRoot =
        transform().parent() != nullptr ? uispace::toRoot(*transform().parent()) : glm::mat3(1.0f);
    if (!uispace::invertible(parentToRoot)) {
        // Squashed flat (popping in from scale 0): place it once there is a size to place in.
        m_anchorsPending = true;
        return;
    }
    m_anchorsPending = false;
    // Reads right to left: target units to root, then root to parent units. The inverse is why a
    // parent squashed to 0 had to leave earlier.
    const glm::mat3 targetToParent = glm::inverse(parentToRoot) * uispace::toRoot(target->transform());
    const Rect t = uispace::bounds(targetToParent, targetRect);

    const float left = t.x + leftAnchor.x * t.width + leftAnchor.y;
    const float right = t.x + rightAnchor.x * t.width + rightAnchor.y;
    const float bottom = t.y + bottomAnchor.x * t.height + bottomAnchor.y;
    const float top = t.y + topAnchor.x * t.height + topAnchor.y;
    // Size comes first because the position below uses the clamped width and height. With left
    // -120, right 120 and pivot 0.5 the width is 240 and p.x is -120 + 120 = 0; z is kept.
    setSize(right - left, top - bottom);
    glm::vec3 p = transform().localPosition();
    p.x = left + pivot.x * width;
    p.y = bottom + pivot.y * height;
    transform().setLocalPosition(p);
}

void UiWidget::updateAnchors() {
    applyAnchors();
    // This widget was placed first, so one below that anchors to it measures the new rectangle.
    for (UiWidget* w : gameObject().getComponentsInChildren<UiWidget>()) {
        if (w != this && w->anchored) {
            w->applyAnchors();
        }
    }
}

Rect UiWidget::rootBounds() const { return uispace::bounds(uispace::toRoot(transform()), localRect()); }

void UiWidget::onEnable() {
    if (anchored && anchorUpdate == AnchorUpdate::OnEnable) {
        applyAnchors();
    }
}

void UiWidget::start() {
    if (anchored && anchorUpdate == AnchorUpdate::OnStart) {
        applyAnchors();
    }
}

void UiWidget::describe(FieldVisitor& f) {
    f.field("depth", depth);
    f.field("width", width);
    f.field("height", height);
    f.field("pivot", pivot);
    f.field("color", color);
    f.field("anchored", anchored);
    f.field("anchorTarget", anchorTarget);
    f.field("leftAnchor", leftAnchor);
    f.field("bottomAnchor", bottomAnchor);
    f.field("rightAnchor", rightAnchor);
    f.field("topAnchor", topAnchor);
    f.field("anchorUpdate", anchorUpdate);
}

} // namespace engine
