#pragma once
// A body in the physics world: static geometry, a kinematic mover, or a simulated rigid body.
//
// Conventions the game's tuning relies on (all applied by us, Bullet's own damping stays 0):
// - forces added before a step act in that step; each step, for a dynamic body,
//     v <- (v + dt*g + dt*F/m + dt*a + J/m + dv) * max(0, 1 - drag*dt)
//     w <- (w + I^-1 (dt*T + L) + dt*alpha + dw) * max(0, 1 - angularDrag*dt), |w| <= maxAngularVelocity
//   then Bullet solves the contacts and moves the body;
// - |w| is clamped again after the step; a limit of 0 means the body cannot turn at all;
// - bodies never fall asleep.
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsShape.h"

#include <LinearMath/btTransform.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <span>
#include <vector>

class btRigidBody;
class btCompoundShape;
class btEmptyShape;

namespace engine {

class PhysicsWorld;

enum class BodyKind { Static, Kinematic, Dynamic };

class PhysicsBody {
public:
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    PhysicsWorld& world() const { return *m_world; }
    void* userData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    bool isRemoved() const { return m_removed; }

    BodyKind kind() const { return m_kind; }
    // The setters are called for every body on every step; the unchanged case stays inline.
    void setKind(BodyKind kind) {
        if (kind != m_kind) {
            changeKind(kind);
        }
    }
    bool isDynamic() const { return m_kind == BodyKind::Dynamic; }

    float mass() const { return m_mass; }
    void setMass(float mass) {
        if (mass != m_mass) {
            changeMass(mass);
        }
    }
    float drag() const { return m_drag; }
    void setDrag(float drag) { m_drag = drag < 0.0f ? 0.0f : drag; }
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float drag) { m_angularDrag = drag < 0.0f ? 0.0f : drag; }
    // Radians per second; 0 = cannot turn. May change at any time.
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void setMaxAngularVelocity(float limit) {
        if (limit != m_maxAngularVelocity) {
            changeMaxAngularVelocity(limit);
        }
    }
    // Per world axis: 0 locks motion along (or rotation about) that axis.
    const glm::vec3& linearFactor() const { return m_linearFactor; }
    void setLinearFactor(const glm::vec3& factor) {
        if (factor != m_linearFactor) {
            changeLinearFactor(factor);
        }
    }
    const glm::vec3& angularFactor() const { return m_angularFactor; }
    void setAngularFactor(const glm::vec3& factor) {
        if (factor != m_angularFactor) {
            changeAngularFactor(factor);
        }
    }
    int layer() const { return m_layer; }
    void setLayer(int layer) {
        if (layer != m_layer) {
            m_layer = layer;
            m_worldDirty = true;
        }
    }
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool use) { m_useGravity = use; }
    // Continuous collision detection for fast single-shape bodies (on by default).
    bool continuousCollision() const { return m_ccd; }
    void setContinuousCollision(bool enabled) {
        if (enabled != m_ccd) {
            m_ccd = enabled;
            applyFlags();
        }
    }

    // Pose of the body's pivot (its object's transform), not of the centre of mass.
    const glm::vec3& position() const { return m_position; }
    const glm::quat& rotation() const { return m_rotation; }
    // Teleports: velocities stay; a kinematic body gets no velocity from it.
    void setPose(const glm::vec3& position, const glm::quat& rotation);
    // Kinematic bodies: reach this pose at the end of the next step, pushing what is in the way.
    // Other bodies teleport.
    void movePose(const glm::vec3& position, const glm::quat& rotation);
    // Where the body is headed: the pending move target, or its pose.
    const glm::vec3& targetPosition() const { return m_hasMoveTarget ? m_movePosition : m_position; }
    const glm::quat& targetRotation() const { return m_hasMoveTarget ? m_moveRotation : m_rotation; }

    // Velocity of the centre of mass.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    glm::vec3 worldCenterOfMass() const;
    // Principal moments of inertia (kg m^2) and the world rotation of their axes.
    glm::vec3 inertiaTensor() const { return m_inertia; }
    glm::quat inertiaTensorRotation() const;
    // Velocity and angular velocity as they were when this step's contacts were solved.
    const glm::vec3& stepVelocity() const { return m_stepVelocity; }

    // Take effect in the next step (ignored by static and kinematic bodies).
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Adds the force and the torque (position - centre of mass) x force.
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);

    PhysicsShape* addShape(const ShapeDesc& desc, const PhysicMaterial& material = {}, bool trigger = false,
                           void* userData = nullptr);
    void removeShape(PhysicsShape* shape);
    std::span<const std::unique_ptr<PhysicsShape>> shapes() const { return m_shapes; }

    // For tests and tools only.
    btRigidBody* bulletBody() const { return m_rb.get(); }

private:
    struct Key {};

public:
    PhysicsBody(Key, PhysicsWorld& world, BodyKind kind, const glm::vec3& position, const glm::quat& rotation,
                void* userData);

private:
    void changeKind(BodyKind kind);
    void changeMass(float mass);
    void changeMaxAngularVelocity(float limit);
    void changeLinearFactor(const glm::vec3& factor);
    void changeAngularFactor(const glm::vec3& factor);
    void markShapesDirty() { m_shapesDirty = true; }
    // Rebuilds the Bullet shape, mass properties and world membership if anything changed.
    void flush();
    void rebuild();
    void addToWorld();
    void removeFromWorld();
    void applyFlags();
    void updateAngularFactor();
    void placeOwnObjects();
    // Turns the pending forces into velocity and applies drag and the spin limit.
    void integrate(float dt, const glm::vec3& gravity);
    // Every body, every step; a static body with nothing pending has nothing to do in either.
    void beginStep(float dt, const glm::vec3& gravity) {
        if (!m_staticAtRest) {
            beginStepOfKind(dt, gravity);
        }
    }
    void endStep() {
        if (m_kind != BodyKind::Static) {
            endStepOfKind();
        }
    }
    void beginStepOfKind(float dt, const glm::vec3& gravity);
    void endStepOfKind();
    void clearPending();
    // The shape a contact names by its child index (a single shape answers to any index). Read for
    // every contact point, twice a step.
    PhysicsShape* shapeForChild(int childIndex) const {
        if (m_solidShapes.empty()) {
            return nullptr;
        }
        const auto index = static_cast<std::size_t>(childIndex);
        return childIndex >= 0 && index < m_solidShapes.size() ? m_solidShapes[index] : m_solidShapes.front();
    }
    // Velocity of the body's material at a world point before this step's forces.
    glm::vec3 velocityBeforeStepAt(const glm::vec3& point) const;

    PhysicsWorld* m_world;
    void* m_userData;
    BodyKind m_kind;
    bool m_removed = false;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_maxAngularVelocity = 7.0f;
    glm::vec3 m_linearFactor{1.0f};
    glm::vec3 m_angularFactor{1.0f};
    int m_layer = 0;
    bool m_ccd = true;
    bool m_useGravity = true;

    glm::vec3 m_position;
    glm::quat m_rotation;
    // Pivot to centre-of-mass frame (principal axes).
    glm::vec3 m_comOffset{0.0f};
    glm::quat m_comRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The centre-of-mass frame back to the pivot, made once per rebuild (used every step).
    btTransform m_comToPivot;
    glm::vec3 m_inertia{0.0f};

    bool m_hasMoveTarget = false;
    glm::vec3 m_movePosition{0.0f};
    glm::quat m_moveRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Pending, consumed by the next step.
    glm::vec3 m_force{0.0f}, m_acceleration{0.0f}, m_impulse{0.0f}, m_velocityChange{0.0f};
    glm::vec3 m_torque{0.0f}, m_angularAcceleration{0.0f}, m_angularImpulse{0.0f}, m_angularVelocityChange{0.0f};
    glm::vec3 m_stepVelocity{0.0f};
    // As the previous step left them: decides between static and dynamic friction.
    glm::vec3 m_prevVelocity{0.0f};
    glm::vec3 m_prevAngularVelocity{0.0f};

    std::vector<std::unique_ptr<PhysicsShape>> m_shapes;
    std::unique_ptr<btEmptyShape> m_emptyShape;
    std::unique_ptr<btCompoundShape> m_compound;
    // The shapes of the main object (the compound's children, in order), as the last rebuild left them.
    std::vector<PhysicsShape*> m_solidShapes;
    std::unique_ptr<btRigidBody> m_rb;
    detail::ObjectTag m_tag;
    bool m_inWorld = false;
    // Static, nothing pending and no step velocity left over: the step passes it by. Only ever
    // true for a static body (a change of kind clears it).
    bool m_staticAtRest = false;
    bool m_shapesDirty = true;
    bool m_worldDirty = false; // kind or layer changed: re-add to refilter pairs

    friend class PhysicsWorld;
    friend class PhysicsShape;
};

} // namespace engine
