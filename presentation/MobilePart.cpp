/*
 * Flies one object in a straight line between two points and raises completedEvent on arrival.
 * start sets the path and wakes the object, update steps it along and turns it the way it moved,
 * and onComplete puts it back to sleep until the next start.
 */
#include "presentation/MobilePart.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Unattended.h"

#include <glm/geometric.hpp>

BB_REGISTER_COMPONENT(MobilePart)

namespace {

// Positions closer than this count as the same point.
constexpr float kSamePointSquared = 1e-10f;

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
    // Runs the handler just added, so the flyer begins switched off.
    completedEvent.raise();
}

// Has to run before a listener that may restart this same flyer, or it would switch off the new
// flight.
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
    // Faces the start point from the old place; once moved there, no direction would be left to
    // look in.
    transform().lookAt(_start->position());
    transform().setPosition(_start->position());
    // One unit behind, so the first update sees movement along the current facing and does not
    // turn away.
    prevPosition = transform().position() - transform().forward();
}

void MobilePart::update() {
    if (engine::Unattended::on()) {
        return;
    }
    // Unscaled time keeps the flight at its pace when game time is slowed or stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    const glm::vec3 here = transform().position();
    const glm::vec3 moved = here - prevPosition;
    if (glm::dot(moved, moved) > kSamePointSquared) {
        transform().setRotation(engine::rotateTowards(transform().rotation(), engine::lookRotation(moved), rotateSpeed * dt));
    }
    prevPosition = here;
    if (currentIndex < 0 || currentIndex >= static_cast<int>(path.size())) {
        currentIndex = 0;
    }
    engine::Transform* point = path[static_cast<std::size_t>(currentIndex)].get();
    if (!point) {
        return;
    }
    // At speed 5 and a 0.02 second frame the step is at most 0.1 units, and it stops at the point
    // without overshooting.
    const glm::vec3 next = engine::moveTowards(here, point->position(), speed * dt);
    transform().setPosition(next);
    const glm::vec3 left = point->position() - next;
    if (glm::dot(left, left) < kSamePointSquared) {
        ++currentIndex;
        if (currentIndex >= static_cast<int>(path.size())) {
            completedEvent.raise();
            // A listener may have restarted this flyer during the raise; zero is also the index
            // start sets.
            currentIndex = 0;
        }
    }
}
