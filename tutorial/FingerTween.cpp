/*
 * Moves an object each frame towards its pressed or released target, and its scale towards the
 * matching size, both at constant speed. The update reads isPressed afresh, so a flip halfway
 * turns the motion round from where it is. Enabling snaps to the released pose without a glide.
 */
#include "tutorial/FingerTween.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <glm/geometric.hpp>

BB_REGISTER_COMPONENT(FingerTween)

namespace {
glm::vec3 moveTowards(const glm::vec3& _from, const glm::vec3& _to, float _maxStep) {
    const glm::vec3 d = _to - _from;
    const float length = glm::length(d);
    // Landing exactly on the target prevents overshoot, and the zero check keeps the division
    // below defined. At speed 4, a 0.02 s frame moves 0.08.
    if (length <= _maxStep || length <= 0.0f) {
        return _to;
    }
    return _from + d * (_maxStep / length);
}
} // namespace

void FingerTween::onEnable() {
    if (engine::GameObject* rest = released.get()) {
        transform().setPosition(rest->transform().position());
    }
    transform().setLocalScale(releasedScale);
}

void FingerTween::update() {
    const float dt = engine::Time::deltaTime();
    if (engine::GameObject* target = (isPressed ? pressed : released).get()) {
        transform().setPosition(moveTowards(transform().position(), target->transform().position(), moveSpeed * dt));
    }
    transform().setLocalScale(
        moveTowards(transform().localScale(), isPressed ? pressedScale : releasedScale, scaleSpeed * dt));
}

void FingerTween::describe(engine::FieldVisitor& f) {
    f.field("pressed", pressed);
    f.field("released", released);
    f.field("moveSpeed", moveSpeed);
    f.field("scaleSpeed", scaleSpeed);
    f.field("pressedScale", pressedScale);
    f.field("releasedScale", releasedScale);
}
