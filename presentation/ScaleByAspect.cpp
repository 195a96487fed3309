#include "presentation/ScaleByAspect.h"

#include "presentation/ScreenAspect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

BB_REGISTER_COMPONENT(ScaleByAspect)

void ScaleByAspect::awake() { maxDiff = aspectMax - aspectMin; }

void ScaleByAspect::onEnable() {
    aspect = ScreenAspect::current(aspect > 0.0f ? aspect : aspectMax);
    lerpValue = ScreenAspect::lerpValue(aspect, aspectMax, maxDiff);
    transform().setLocalScale(engine::lerpClamped(min, max, lerpValue));
}

void ScaleByAspect::describe(engine::FieldVisitor& f) {
    f.field("max", max);
    f.field("min", min);
    f.field("aspectMin", aspectMin);
    f.field("aspectMax", aspectMax);
}
