/*
 * Forwards a scene object's motion calls to its PhysicsBody while one exists, and otherwise
 * answers from stored velocities or the object's transform. PhysicsSystem is reached when the
 * component is enabled and disabled, so callers may use these methods at any time. Mass and the
 * other settings are only stored here and not pushed to the body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

BB_REGISTER_COMPONENT(Rigidbody)

void Rigidbody::setMass(float mass) { m_mass = mass; }

glm::vec3 Rigidbody::velocity() const { return m_body ? m_body->velocity() : m_velocity; }

// The stored copy is written even while simulated, but velocity() reads it only when there is no
// body.
void Rigidbody::setVelocity(const glm::vec3& v) {
    m_velocity = v;
    if (m_body) {
        m_body->setVelocity(v);
    }
}

glm::vec3 Rigidbody::angularVelocity() const { return m_body ? m_body->angularVelocity() : m_angularVelocity; }

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    m_angularVelocity = w;
    if (m_body) {
        m_body->setAngularVelocity(w);
    }
}

// Without a body the force is dropped, not queued for later.
void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (m_body) {
        m_body->addForce(force, mode);
    }
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (m_body) {
        m_body->addTorque(torque, mode);
    }
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (m_body) {
        m_body->addForceAtPosition(force, position, mode);
    }
}

glm::vec3 Rigidbody::position() const { return m_body ? m_body->position() : transform().position(); }

glm::quat Rigidbody::rotation() const { return m_body ? m_body->rotation() : transform().rotation(); }

void Rigidbody::movePosition(const glm::vec3& position) {
    if (!m_body) {
        transform().setPosition(position);
        return;
    }
    // Passing the pending target rotation, not the current one, lets movePosition and moveRotation
    // in the same step combine instead of the second undoing the first.
    m_body->movePose(position, m_body->targetRotation());
}

void Rigidbody::moveRotation(const glm::quat& rotation) {
    if (!m_body) {
        transform().setRotation(rotation);
        return;
    }
    m_body->movePose(m_body->targetPosition(), rotation);
}

glm::vec3 Rigidbody::worldCenterOfMass() const { return m_body ? m_body->worldCenterOfMass() : transform().position(); }

// Zero here means there is no body, not a body without inertia.
glm::vec3 Rigidbody::inertiaTensor() const { return m_body ? m_body->inertiaTensor() : glm::vec3(0.0f); }

void Rigidbody::onEnable() {
    if (Engine* e = Engine::current()) {
        if (PhysicsSystem* s = PhysicsSystem::ensure(*e)) {
            s->addRigidbody(*this);
        }
    }
}

void Rigidbody::onDisable() {
    // m_system stays null if enabling found no engine or physics system, so there is nothing to
    // leave.
    if (m_system) {
        m_system->removeRigidbody(*this);
    }
}

void Rigidbody::describe(FieldVisitor& f) {
    f.field("mass", m_mass);
    f.field("drag", m_drag);
    f.field("angularDrag", m_angularDrag);
    f.field("maxAngularVelocity", m_maxAngularVelocity);
    f.field("isKinematic", m_isKinematic);
    f.field("useGravity", m_useGravity);
    f.field("linearFactor", m_linearFactor);
    f.field("angularFactor", m_angularFactor);
    f.field("continuousCollision", m_continuousCollision);
}

} // namespace engine
