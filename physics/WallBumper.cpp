/*
 * Pushes a touching body along the wall's forward: a velocity change on enter, independent of
 * mass, then an acceleration on each stay. Contacts without a rigidbody are skipped.
 */
#include "physics/WallBumper.h"

#include "physics/PhysicsSettings.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

BB_REGISTER_COMPONENT(WallBumper)

void WallBumper::onCollisionEnter(const engine::Collision& _c) {
    if (_c.rigidbody) {
        _c.rigidbody->addForce(transform().forward() * PhysicsSettings::wallbumpForce, engine::ForceMode::VelocityChange);
    }
}

void WallBumper::onCollisionStay(const engine::Collision& _c) {
    if (_c.rigidbody) {
        _c.rigidbody->addForce(transform().forward() * PhysicsSettings::wallPushForce, engine::ForceMode::Acceleration);
    }
}
