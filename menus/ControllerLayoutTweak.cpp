/*
 * Sizes and places a circle from two ratios of a card's width, and can read those ratios back from
 * a finished layout. apply() runs once at start; after a later change of width it has to be called
 * again.
 */
#include "menus/ControllerLayoutTweak.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiWidget.h"

#include <cmath>

BB_REGISTER_COMPONENT(ControllerLayoutTweak)

namespace {
// Nearest integer, halves to even.
float roundEven(float _v) { return std::nearbyint(_v); }
} // namespace

void ControllerLayoutTweak::start() { apply(); }

void ControllerLayoutTweak::apply() {
    engine::UiWidget* v = visual.get();
    engine::UiWidget* c = circle.get();
    if (!v || !c) {
        return;
    }
    const float visualWidth = v->width;
    // With a width of 200 and ratios 0.3 and 0.1, size is 60, centre 20 and half 30, so the circle
    // spans -10 to 50 across and -30 to 30 upwards. An odd size such as 61 has half 30, and using
    // size - half for the far edge keeps the full 61.
    const float size = roundEven(visualWidth * circleRelativeToVisual);
    const float centre = roundEven(visualWidth * circleRelativeOffsetFromCenter);
    const float half = roundEven(0.5f * size);
    // A square of `size` whose centre sits `centre` right of the card's centre.
    c->setAnchor(&v->gameObject(), glm::vec2(0.5f, centre - half), glm::vec2(0.5f, -half),
                 glm::vec2(0.5f, centre - half + size), glm::vec2(0.5f, size - half));
    c->updateAnchors();
}

void ControllerLayoutTweak::readCurrentRelativeOffsets() {
    const engine::UiWidget* v = visual.get();
    const engine::UiWidget* c = circle.get();
    // A card without width would mean dividing by zero, so the stored ratios are kept.
    if (!v || !c || v->width <= 0.0f) {
        return;
    }
    circleRelativeToVisual = c->width / v->width;
    circleRelativeOffsetFromCenter = c->transform().localPosition().x / v->width;
}

void ControllerLayoutTweak::describe(engine::FieldVisitor& f) {
    f.field("root", root);
    f.field("visual", visual);
    f.field("circle", circle);
    f.field("visualRelativeOffset", visualRelativeOffset);
    f.field("circleRelativeToVisual", circleRelativeToVisual);
    f.field("circleRelativeOffsetFromCenter", circleRelativeOffsetFromCenter);
}
