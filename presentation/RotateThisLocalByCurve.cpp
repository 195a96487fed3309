/*
 * Each frame reads the curve at the current point of a repeating period and turns the target by
 * that many degrees. The point comes from the shared game clock, so objects with equal durations
 * stay in step.
 */
#include "presentation/RotateThisLocalByCurve.h"

#include "util/CurveField.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Unattended.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

BB_REGISTER_COMPONENT(RotateThisLocalByCurve)

void RotateThisLocalByCurve::describe(engine::FieldVisitor& f) {
    f.field("cachedTransform", cachedTransform);
    curveField(f, "curve", curve, "RotateThisLocalByCurve");
    f.field("rotationDuration", rotationDuration);
}

void RotateThisLocalByCurve::awake() {
    if (!cachedTransform) {
        cachedTransform = &transform();
    }
}

void RotateThisLocalByCurve::update() {
    engine::Transform* target = cachedTransform.get();
    // Written as a negated comparison so that a NaN duration is refused along with zero and
    // negative ones.
    if (!target || !(rotationDuration > 0.0f) || engine::Unattended::on()) {
        return;
    }
    // At 12 s with a duration of 5, fmod leaves 2 and the curve is read at 0.4.
    curveValue = curve.evaluate(std::fmod(engine::Time::time(), rotationDuration) / rotationDuration);
    const glm::quat turn = glm::angleAxis(glm::radians(curveValue), target->up());
    target->setLocalRotation(glm::normalize(turn * target->localRotation()));
}
