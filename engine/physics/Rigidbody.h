#pragma once
// A simulated body on a scene object. Its colliders (on the object or its children) give it shape;
// its transform and the body follow each other: the physics step writes the pose back, and moving
// the transform by hand (a pre-round reset) moves the body.
//
// Motion conventions (see PhysicsBody.h): per-step drag v *= max(0, 1 - drag*dt), the same for
// spin with angularDrag, |spin| <= maxAngularVelocity after each step (0: cannot turn), forces
// added before a step act in it, forces added in a contact report act in the next one.
#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

class PhysicsBody;
class PhysicsSystem;

class Rigidbody : public Component {
public:
    float mass() const { return m_mass; }
    void setMass(float mass);
    float drag() const { return m_drag; }
    void setDrag(float drag) { m_drag = drag; }
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float drag) { m_angularDrag = drag; }
    // Radians per second; 0 means the body cannot turn at all.
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void setMaxAngularVelocity(float limit) { m_maxAngularVelocity = limit; }
    bool isKinematic() const { return m_isKinematic; }
    void setKinematic(bool kinematic) { m_isKinematic = kinematic; }
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool use) { m_useGravity = use; }
    // Per world axis, 0 locks it: (0,1,0) for angularFactor keeps a character upright.
    const glm::vec3& linearFactor() const { return m_linearFactor; }
    void setLinearFactor(const glm::vec3& f) { m_linearFactor = f; }
    const glm::vec3& angularFactor() const { return m_angularFactor; }
    void setAngularFactor(const glm::vec3& f) { m_angularFactor = f; }
    bool continuousCollision() const { return m_continuousCollision; }
    void setContinuousCollision(bool on) { m_continuousCollision = on; }

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    // Act in the next physics step.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);

    // The body's pose (its object's world position and rotation).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Kinematic bodies: glide there over the next step, pushing what is in the way. Other bodies teleport.
    void movePosition(const glm::vec3& position);
    void moveRotation(const glm::quat& rotation);
    glm::vec3 worldCenterOfMass() const;
    // Principal moments of inertia (after the first physics step with this body).
    glm::vec3 inertiaTensor() const;

    // In the world now (enabled on an active object with a physics system).
    bool isSimulated() const { return m_body != nullptr; }
    PhysicsBody* body() const { return m_body; }

    void onEnable() override;
    void onDisable() override;
    void describe(FieldVisitor& f) override;
    std::string_view typeName() const override { return "Rigidbody"; }

private:
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_maxAngularVelocity = 7.0f;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    bool m_continuousCollision = true;
    glm::vec3 m_linearFactor{1.0f};
    glm::vec3 m_angularFactor{1.0f};

    // Kept while not simulated.
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};

    PhysicsBody* m_body = nullptr;
    PhysicsSystem* m_system = nullptr;
    std::uint64_t m_syncedVersion = 0;
    bool m_hasMoveTarget = false;
    glm::vec3 m_movePosition{0.0f};
    glm::quat m_moveRotation{1.0f, 0.0f, 0.0f, 0.0f};

    friend class PhysicsSystem;
};

} // namespace engine
