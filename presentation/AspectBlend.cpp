/*
 * Blends two vectors by the screen's aspect ratio. awake must run first, as it sets the range that
 * blendForScreen passes on.
 */
#include "presentation/AspectBlend.h"

#include "presentation/ScreenAspect.h"

#include "engine/core/MathUtil.h"

void AspectBlend::awake() { maxDiff = aspectMax - aspectMin; }

glm::vec3 AspectBlend::blendForScreen() {
    // Hands over the previous aspect, or aspectMax while none is known.
    aspect = ScreenAspect::current(aspect > 0.0f ? aspect : aspectMax);
    lerpValue = ScreenAspect::lerpValue(aspect, aspectMax, maxDiff);
    return engine::lerpClamped(min, max, lerpValue);
}

void AspectBlend::describe(engine::FieldVisitor& f) {
    f.field("max", max);
    f.field("min", min);
    f.field("aspectMin", aspectMin);
    f.field("aspectMax", aspectMax);
}
