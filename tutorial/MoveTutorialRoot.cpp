/*
 * Sets the object's local position between two points by the screen's width-to-height ratio, on
 * waking or when Move is called.
 */
#include "tutorial/MoveTutorialRoot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

#include <algorithm>

BB_REGISTER_COMPONENT(MoveTutorialRoot)

void MoveTutorialRoot::awake() {
    if (setOnWake) {
        Move();
    }
}

void MoveTutorialRoot::Move() {
    maxDiff = aspectMax - aspectMin;
    const int h = engine::Screen::height();
    aspect = h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : aspectMax;
    // A 1280 x 800 screen has aspect 1.6, giving about 0.4: 40 percent of the way from max to min.
    lerpValue = maxDiff > 0.0f ? (aspectMax - aspect) / maxDiff : 0.0f;
    transform().setLocalPosition(max + (min - max) * std::clamp(lerpValue, 0.0f, 1.0f));
}

void MoveTutorialRoot::describe(engine::FieldVisitor& f) {
    f.field("max", max);
    f.field("min", min);
    f.field("setOnWake", setOnWake);
}
