#include "presentation/MobilePart.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

BB_REGISTER_COMPONENT(MobilePart)

namespace {

// Positions closer than this count as the same point.
constexpr float kSamePointSquared = 1e-10f;

glm::vec3 moveTowards(const glm::vec3& _from, const glm::vec3& _to, float _maxStep) {
    const glm::vec3 d = _to - _from;
    const float length = glm::length(d);
    if (length <= _maxStep || length == 0.0f) {
        return _to;
    }
    return _from + d / length * _maxStep;
}

// The rotation facing `_direction`, turned from `_from` by at most `_maxDegrees`.
glm::quat turnTowards(const glm::quat& _from, const glm::vec3& _direction, float _maxDegrees) {
    const glm::quat goal = engine::lookRotation(_direction);
    const float cosHalf = std::clamp(std::fabs(glm::dot(_from, goal)), 0.0f, 1.0f);
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    if (angle <= _maxDegrees || angle <= 0.0f) {
        return goal;
    }
    return glm::slerp(_from, goal, _maxDegrees / angle);
}

} // namespace

void MobilePart::describe(engine::FieldVisitor& f) {
    f.field("speed", speed);
    f.field("rotateSpeed", rotateSpeed);
}

void MobilePart::awake() {
    path.assign(2, engine::Ref<engine::Transform>());
    completedEvent.remove(this, &MobilePart::onComplete);
    completedEvent.add(this, &MobilePart::onComplete);
    prevPosition = transform().position() - 10.0f * transform().forward();
    completedEvent.raise();
}

void MobilePart::onComplete() {
    setEnabled(false);
    gameObject().setActive(false);
}

void MobilePart::start(engine::Transform* _start, engine::Transform* /*_mid*/, engine::Transform* _end) {
    if (!_start || !_end) {
        return;
    }
    path = {_start, _end};
    currentIndex = 0;
    gameObject().setActive(true);
    setEnabled(true);
    transform().lookAt(_start->position());
    transform().setPosition(_start->position());
    prevPosition = transform().position() - transform().forward();
}

void MobilePart::update() {
    const float dt = engine::Time::unscaledDeltaTime();
    const glm::vec3 here = transform().position();
    const glm::vec3 moved = here - prevPosition;
    if (glm::dot(moved, moved) > kSamePointSquared) {
        transform().setRotation(turnTowards(transform().rotation(), moved, rotateSpeed * dt));
    }
    prevPosition = here;
    if (currentIndex < 0 || currentIndex >= static_cast<int>(path.size())) {
        currentIndex = 0;
    }
    engine::Transform* point = path[static_cast<std::size_t>(currentIndex)].get();
    if (!point) {
        return;
    }
    const glm::vec3 next = moveTowards(here, point->position(), speed * dt);
    transform().setPosition(next);
    const glm::vec3 left = point->position() - next;
    if (glm::dot(left, left) < kSamePointSquared) {
        ++currentIndex;
        if (currentIndex >= static_cast<int>(path.size())) {
            completedEvent.raise();
            currentIndex = 0;
        }
    }
}
