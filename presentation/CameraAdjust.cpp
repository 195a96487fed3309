#include "presentation/CameraAdjust.h"

#include "presentation/ScreenAspect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

BB_REGISTER_COMPONENT(CameraAdjust)

void CameraAdjust::awake() { maxDiff = aspectMax - aspectMin; }

void CameraAdjust::update() {
    aspect = ScreenAspect::current(aspect > 0.0f ? aspect : aspectMax);
    lerpValue = ScreenAspect::lerpValue(aspect, aspectMax, maxDiff);
    transform().setLocalPosition(engine::lerpClamped(min, max, lerpValue));
}

void CameraAdjust::describe(engine::FieldVisitor& f) {
    f.field("max", max);
    f.field("min", min);
    f.field("aspectMin", aspectMin);
    f.field("aspectMax", aspectMax);
}
