/*
 * Throws a character that hits the bumper along the bumper's own forward axis, whatever direction
 * it came from.
 */
#include "physics/GoalBumper.h"

#include "physics/Layers.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <cmath>

BB_REGISTER_COMPONENT(GoalBumper)

void GoalBumper::onCollisionEnter(const engine::Collision& _c) {
    if (_c.layer != Layers::Tenors || !_c.rigidbody) {
        return;
    }
    const float m = glm::length(_c.relativeVelocity);
    // An impact at 5 adds 5 * 1.2 = 6, regardless of mass.
    _c.rigidbody->addForce(transform().forward() * std::abs(m * BOUNCE_FACTOR), engine::ForceMode::VelocityChange);
}
