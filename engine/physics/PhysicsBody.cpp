/*
 * Wraps one Bullet rigid body and keeps two frames for it: the pivot that callers see and the
 * centre-of-mass frame that Bullet simulates, tied by m_comOffset and m_comRotation. Changes of
 * kind or shapes only mark the body dirty; flush then rebuilds shapes, mass properties and flags
 * and puts the objects back into the world. Forces gather in pending sums until the begin step
 * turns them into velocities, Bullet solves and moves, and the end step reads the pose back.
 * Shapes with a collision object of their own are placed from the pivot, outside the rigid body.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TransformProduct.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

using bt::toBt;
using bt::toGlm;

namespace {

// Inertia of a body without solid shapes: a 1 m ball of its mass.
constexpr float kBareInertiaPerKg = 0.1f;
// Floor for the mass, which keeps the divisions by m_mass finite.
constexpr float kMinMass = 1e-6f;

glm::vec3 mat3Times(const btMatrix3x3& m, const glm::vec3& v) { return toGlm(m * toBt(v)); }

} // namespace

PhysicsBody::PhysicsBody(Key, PhysicsWorld& world, BodyKind kind, const glm::vec3& position,
                         const glm::quat& rotation, void* userData)
    : m_world(&world), m_userData(userData), m_kind(kind), m_position(position),
      m_rotation(glm::normalize(rotation)), m_comToPivot(bt::toBt(m_comOffset, m_comRotation).inverse()) {
    m_tag.body = this;
    m_emptyShape = std::make_unique<btEmptyShape>();
    // Zero mass and the empty shape are placeholders until a rebuild. There is no motion state, so
    // poses pass through the body's own transforms.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, m_emptyShape.get());
    m_rb = std::make_unique<btRigidBody>(info);
    m_rb->setUserPointer(&m_tag);
    m_rb->setCenterOfMassTransform(bt::toBt(m_position, m_rotation));
}

PhysicsBody::~PhysicsBody() {
    // The world removes us before destruction; this is only a guard for a world being torn down.
    m_rb->setCollisionShape(m_emptyShape.get());
}

void PhysicsBody::changeKind(BodyKind kind) {
    m_kind = kind;
    m_staticAtRest = false;
    m_hasMoveTarget = false;
    // A body that becomes dynamic keeps its velocity, so a kinematic body released in motion
    // carries on with the velocity Bullet derived from its last move.
    if (kind != BodyKind::Dynamic) {
        m_rb->setLinearVelocity(btVector3(0, 0, 0));
        m_rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    clearPending();
    markShapesDirty(); // mass properties and contact filtering change with the kind
}

void PhysicsBody::changeMass(float mass) {
    const bool valid = mass > kMinMass; // also catches NaN
    if (!valid) {
        mass = kMinMass;
    }
    // Comes before the warning, so repeating a bad mass on a body already at the minimum does not
    // log again.
    if (mass == m_mass) {
        return;
    }
    if (!valid) {
        log::warning("PhysicsBody: mass must be positive; using " + std::to_string(kMinMass));
    }
    // Inertia grows with mass for the same shapes; no need to rebuild anything.
    m_inertia *= mass / m_mass;
    m_mass = mass;
    // With dirty shapes the coming rebuild computes the mass properties from m_mass anyway. Other
    // kinds have zero mass in Bullet and just keep the value for a later change to dynamic.
    if (m_kind == BodyKind::Dynamic && !m_shapesDirty) {
        m_rb->setMassProps(m_mass, toBt(m_inertia));
        m_rb->updateInertiaTensor();
    }
}

void PhysicsBody::changeMaxAngularVelocity(float limit) {
    limit = limit > 0.0f ? limit : 0.0f; // also NaN
    if (limit != m_maxAngularVelocity) {
        const bool turnable = m_maxAngularVelocity > 0.0f;
        m_maxAngularVelocity = limit;
        // Bullet only needs to hear when the limit crosses zero: going from 7 to 3 changes just
        // our clamps, while 7 to 0 must zero the angular factor.
        if (turnable != (limit > 0.0f)) {
            updateAngularFactor();
        }
    }
}

void PhysicsBody::changeLinearFactor(const glm::vec3& factor) {
    m_linearFactor = factor;
    m_rb->setLinearFactor(toBt(factor));
}

void PhysicsBody::changeAngularFactor(const glm::vec3& factor) {
    m_angularFactor = factor;
    updateAngularFactor();
}

void PhysicsBody::updateAngularFactor() {
    // A spin limit of 0 also keeps contacts from turning the body.
    m_rb->setAngularFactor(m_maxAngularVelocity > 0.0f ? toBt(m_angularFactor) : btVector3(0, 0, 0));
}

glm::vec3 PhysicsBody::velocity() const {
    return m_kind == BodyKind::Static ? glm::vec3(0.0f) : toGlm(m_rb->getLinearVelocity());
}

void PhysicsBody::setVelocity(const glm::vec3& v) {
    // A kinematic body's velocity follows from its move target and a static body has none, so a
    // value set on either is ignored.
    if (m_kind == BodyKind::Dynamic) {
        m_rb->setLinearVelocity(toBt(v));
    }
}

glm::vec3 PhysicsBody::angularVelocity() const {
    return m_kind == BodyKind::Static ? glm::vec3(0.0f) : toGlm(m_rb->getAngularVelocity());
}

void PhysicsBody::setAngularVelocity(const glm::vec3& w) {
    if (m_kind == BodyKind::Dynamic) {
        m_rb->setAngularVelocity(toBt(w));
    }
}

glm::vec3 PhysicsBody::worldCenterOfMass() const { return m_position + m_rotation * m_comOffset; }

glm::quat PhysicsBody::inertiaTensorRotation() const { return m_rotation * m_comRotation; }

void PhysicsBody::setPose(const glm::vec3& position, const glm::quat& rotation) {
    m_position = position;
    m_rotation = glm::normalize(rotation);
    m_hasMoveTarget = false;
    const btTransform pivot = bt::toBt(m_position, m_rotation);
    // The pivot times the stored offset gives Bullet's frame: an unrotated pivot at x = 5 with a
    // centre of mass offset of 1 along x puts the rigid body at x = 6.
    const btTransform com = pivot * bt::toBt(m_comOffset, m_comRotation);
    m_rb->setCenterOfMassTransform(com);
    m_rb->setInterpolationWorldTransform(com); // a teleport, not a move: no kinematic velocity
    if (m_inWorld && m_kind == BodyKind::Static) {
        m_world->updateBounds(m_rb.get());
    }
    placeOwnObjects();
}

// A kinematic body only stores the target here; position and rotation keep their old values until
// endStepOfKind. A second call before the step replaces the first target, and setPose cancels it.
void PhysicsBody::movePose(const glm::vec3& position, const glm::quat& rotation) {
    if (m_kind != BodyKind::Kinematic) {
        setPose(position, rotation);
        return;
    }
    m_hasMoveTarget = true;
    m_movePosition = position;
    m_moveRotation = glm::normalize(rotation);
}

void PhysicsBody::addForce(const glm::vec3& force, ForceMode mode) {
    m_staticAtRest = false;
    // The modes are summed apart because integrate scales them differently: with mass 2 and a step
    // of 0.02 s, a Force of 10 changes the velocity by 0.1, an Impulse of 10 by 5 and a
    // VelocityChange of 10 by 10.
    switch (mode) {
    case ForceMode::Force:
        m_force += force;
        break;
    case ForceMode::Acceleration:
        m_acceleration += force;
        break;
    case ForceMode::Impulse:
        m_impulse += force;
        break;
    case ForceMode::VelocityChange:
        m_velocityChange += force;
        break;
    }
}

void PhysicsBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    m_staticAtRest = false;
    switch (mode) {
    case ForceMode::Force:
        m_torque += torque;
        break;
    case ForceMode::Acceleration:
        m_angularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        m_angularImpulse += torque;
        break;
    case ForceMode::VelocityChange:
        m_angularVelocityChange += torque;
        break;
    }
}

void PhysicsBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    addForce(force, mode);
    // The arm runs from the centre of mass, not the pivot: a force of (0, 10, 0) applied 2 along x
    // from it adds a torque of (0, 0, 20), and a force through it adds none.
    addTorque(glm::cross(position - worldCenterOfMass(), force), mode);
}

void PhysicsBody::clearPending() {
    m_force = m_acceleration = m_impulse = m_velocityChange = glm::vec3(0.0f);
    m_torque = m_angularAcceleration = m_angularImpulse = m_angularVelocityChange = glm::vec3(0.0f);
}

PhysicsShape* PhysicsBody::addShape(const ShapeDesc& desc, const PhysicMaterial& material, bool trigger,
                                    void* userData) {
    m_shapes.push_back(std::make_unique<PhysicsShape>(PhysicsShape::Key{}, *this, desc, material, trigger, userData,
                                                      m_world->nextShapeId()));
    // The shape takes part in the world only after the next flush. The returned pointer survives
    // growth of the list, which holds owning pointers, not the shapes themselves.
    markShapesDirty();
    return m_shapes.back().get();
}

void PhysicsBody::removeShape(PhysicsShape* shape) {
    // A shape of another body, or one already removed from this list, is not found and nothing
    // changes.
    const auto it = std::find_if(m_shapes.begin(), m_shapes.end(),
                                 [shape](const std::unique_ptr<PhysicsShape>& s) { return s.get() == shape; });
    if (it == m_shapes.end()) {
        return;
    }
    if (shape->m_objectInWorld) {
        m_world->removeObject(shape->m_object.get(), false);
        shape->m_objectInWorld = false;
    }
    shape->m_removed = true;
    m_world->forgetShape(shape);
    // Kept alive until the next step: our compound and last step's reports may still point at it.
    m_world->m_deadShapes.push_back(std::move(*it));
    m_shapes.erase(it);
    markShapesDirty();
}

void PhysicsBody::flush() {
    if (m_removed) {
        return;
    }
    // A rebuild ends by entering the world again, so it covers m_worldDirty too. The lighter path
    // keeps the shapes and only adds the objects anew, with the current layer.
    if (m_shapesDirty) {
        rebuild();
    } else if (m_worldDirty) {
        removeFromWorld();
        addToWorld();
    }
}

void PhysicsBody::removeFromWorld() {
    // The in-world flags make a repeated call do nothing, which rebuild relies on for a body that
    // was not added yet.
    if (m_inWorld) {
        m_world->removeObject(m_rb.get(), true);
        m_inWorld = false;
    }
    for (const auto& s : m_shapes) {
        if (s->m_objectInWorld) {
            m_world->removeObject(s->m_object.get(), false);
            s->m_objectInWorld = false;
        }
    }
}

void PhysicsBody::addToWorld() {
    m_world->addObject(m_rb.get(), true, m_layer);
    m_inWorld = true;
    // Bodies that play never fall asleep.
    if (m_kind != BodyKind::Static) {
        m_rb->forceActivationState(DISABLE_DEACTIVATION);
    }
    for (const auto& s : m_shapes) {
        if (s->m_object) {
            m_world->addObject(s->m_object.get(), false, m_layer);
            s->m_objectInWorld = true;
            // Bullet skips pairs in which both objects are inactive, so sleeping static shapes are
            // not tested against each other, while those of moving bodies stay awake.
            s->m_object->forceActivationState(m_kind == BodyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        }
    }
    m_worldDirty = false;
}

void PhysicsBody::rebuild() {
    // The order matters: the objects leave the world first, then the rigid body lets go of its
    // shape, and only then are the compound and the child shapes replaced.
    removeFromWorld();
    m_rb->setCollisionShape(m_emptyShape.get());
    m_compound.reset();
    m_solidShapes.clear();

    std::vector<PhysicsShape*> solid;
    bool warnedMesh = false;
    for (const auto& s : m_shapes) {
        const bool asHull = s->m_desc.type == ShapeType::TriangleMesh && m_kind == BodyKind::Dynamic;
        if (asHull && !warnedMesh) {
            log::warning("PhysicsBody: a moving body cannot carry a triangle mesh; using its convex hull");
            warnedMesh = true;
        }
        s->build(asHull);
        if (s->needsOwnObject()) {
            // An existing object is kept across rebuilds; only its shape and flags are renewed.
            if (!s->m_object) {
                s->m_object = std::make_unique<btCollisionObject>();
                s->m_object->setUserPointer(&s->m_tag);
            }
            s->m_object->setCollisionShape(s->m_shape.get());
            // On a dynamic body these objects are kinematic as well: they follow the body's pose
            // and the solver does not move them.
            int flags = m_kind == BodyKind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                   : btCollisionObject::CF_KINEMATIC_OBJECT;
            if (s->m_trigger) {
                flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            }
            s->m_object->setCollisionFlags(flags);
        } else {
            s->m_object.reset();
            solid.push_back(s.get());
        }
    }

    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(1, 1, 1);
    btCollisionShape* mainShape = m_emptyShape.get();
    const bool dynamic = m_kind == BodyKind::Dynamic;
    // A lone solid shape at the identity pose is used directly. This leaves the principal frame at
    // identity and, for a convex shape, keeps continuous collision possible in applyFlags, which a
    // compound would rule out.
    if (solid.size() == 1 && solid.front()->m_desc.isIdentityPose()) {
        mainShape = solid.front()->m_shape.get();
        if (dynamic) {
            mainShape->calculateLocalInertia(m_mass, inertia);
        }
    } else if (!solid.empty()) {
        m_compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solid.size()));
        for (PhysicsShape* s : solid) {
            m_compound->addChildShape(bt::toBt(s->m_desc.position, glm::normalize(s->m_desc.rotation)),
                                      s->m_shape.get());
        }
        if (dynamic) {
            // Mass shared by volume; the body frame becomes the principal frame at the centre of mass.
            float totalVolume = 0.0f;
            for (PhysicsShape* s : solid) {
                totalVolume += s->m_desc.volume();
            }
            std::vector<btScalar> masses;
            for (PhysicsShape* s : solid) {
                // With mass 10 and volumes 1 and 4 the shares are 2 and 8. If the total volume is
                // zero the mass is split evenly, which avoids dividing by zero.
                masses.push_back(totalVolume > 0.0f ? m_mass * s->m_desc.volume() / totalVolume
                                                    : m_mass / static_cast<float>(solid.size()));
            }
            m_compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
            const btTransform toPrincipal = principal.inverse();
            for (int i = 0; i < m_compound->getNumChildShapes(); ++i) {
                // Bullet takes a body's origin as its centre of mass, so each child shifts by the
                // inverse principal frame: with that centre at x = 1 and unturned axes, a child at
                // x = 3 ends at x = 2.
                m_compound->updateChildTransform(i, toPrincipal * m_compound->getChildTransform(i), false);
            }
            // The updates above pass false to put this off, so the box is computed once for all
            // the children.
            m_compound->recalculateLocalAabb();
        }
        mainShape = m_compound.get();
    } else if (dynamic) {
        // A mass of 10 gives an inertia of 1 about each axis, so torques can turn the body even
        // without a solid shape.
        inertia = btVector3(1, 1, 1) * (kBareInertiaPerKg * m_mass);
    }
    m_tag.hasSolid = !solid.empty();
    m_solidShapes = std::move(solid);

    m_comOffset = toGlm(principal.getOrigin());
    m_comRotation = toGlm(principal.getRotation());
    // Kept so that the end step can go from Bullet's frame back to the pivot without inverting
    // each time.
    m_comToPivot = bt::toBt(m_comOffset, m_comRotation).inverse();
    m_inertia = dynamic ? toGlm(inertia) : glm::vec3(0.0f);
    m_rb->setCollisionShape(mainShape);
    if (dynamic) {
        m_rb->setMassProps(m_mass, inertia);
    } else {
        m_rb->setMassProps(0.0f, btVector3(0, 0, 0));
    }
    // Must follow the shape and the mass: it reads hasSolid and the collision shape, and
    // setMassProps with zero mass raises Bullet's static flag, which has to be cleared again for a
    // kinematic body.
    applyFlags();
    m_rb->setCenterOfMassTransform(bt::toBt(m_position, m_rotation) * principal);
    // The world inertia depends on the orientation, so it is computed after the transform is set.
    m_rb->updateInertiaTensor();
    placeOwnObjects();
    m_shapesDirty = false;
    addToWorld();
}

void PhysicsBody::applyFlags() {
    int flags = m_rb->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (m_kind == BodyKind::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else if (m_kind == BodyKind::Kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (!m_tag.hasSolid) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    m_rb->setCollisionFlags(flags);
    // Gravity, drag and gyroscopic terms are ours; Bullet only solves contacts and moves.
    m_rb->setFlags(BT_DISABLE_WORLD_GRAVITY);
    m_rb->setGravity(btVector3(0, 0, 0));
    m_rb->setDamping(0.0f, 0.0f);
    m_rb->setLinearFactor(toBt(m_linearFactor));
    updateAngularFactor();
    m_rb->setFriction(0.0f);
    m_rb->setRestitution(0.0f);

    // Continuous collision only works for a single convex shape in Bullet: the ball.
    const btCollisionShape* shape = m_rb->getCollisionShape();
    if (m_ccd && m_kind == BodyKind::Dynamic && shape && shape->isConvex()) {
        float thin = 0.0f;
        // A convex main shape comes from a single solid shape, so the loop settles on that one's
        // value.
        for (const auto& s : m_shapes) {
            if (!s->needsOwnObject()) {
                thin = s->m_desc.thinnestHalfExtent();
            }
        }
        // With a half extent of 0.5, sweeping starts once a step moves the body more than 0.25,
        // and it uses a sphere of radius 0.45, a little smaller than the shape.
        m_rb->setCcdMotionThreshold(0.5f * thin);
        m_rb->setCcdSweptSphereRadius(0.9f * thin);
    } else {
        // A threshold of zero turns Bullet's sweep off.
        m_rb->setCcdMotionThreshold(0.0f);
    }
}

void PhysicsBody::placeOwnObjects() {
    const bool any = std::any_of(m_shapes.begin(), m_shapes.end(), [](const auto& s) { return s->m_object != nullptr; });
    if (!any) {
        return; // most bodies have no shape of their own to place
    }
    // While a move is pending the objects go to the target, where beginStepOfKind also puts the
    // rigid body; m_position still holds the old pose then.
    const btTransform pivot = m_hasMoveTarget ? bt::toBt(m_movePosition, m_moveRotation)
                                              : bt::toBt(m_position, m_rotation);
    for (const auto& s : m_shapes) {
        if (s->m_object) {
            s->m_object->setWorldTransform(pivot *
                                           bt::toBt(s->m_desc.position, glm::normalize(s->m_desc.rotation)));
            if (s->m_objectInWorld && m_kind == BodyKind::Static) {
                m_world->updateBounds(s->m_object.get());
            }
        }
    }
}

void PhysicsBody::integrate(float dt, const glm::vec3& gravity) {
    const float invMass = 1.0f / m_mass;
    glm::vec3 v = toGlm(m_rb->getLinearVelocity());
    // Saved before any force or contact of this step acts, for velocityBeforeStepAt.
    m_prevVelocity = v;
    m_prevAngularVelocity = toGlm(m_rb->getAngularVelocity());
    const glm::vec3 g = m_useGravity ? gravity : glm::vec3(0.0f);
    const glm::vec3 dv = (g + m_force * invMass + m_acceleration) * dt + m_impulse * invMass + m_velocityChange;
    // The linear factor scales only the change, not the velocity already there. Drag of 2 over
    // 0.02 s keeps 96 percent of the speed, and the floor at zero stops a very large drag from
    // reversing the motion.
    v = (v + dv * m_linearFactor) * std::max(0.0f, 1.0f - m_drag * dt);

    glm::vec3 w = toGlm(m_rb->getAngularVelocity());
    if (m_maxAngularVelocity > 0.0f) {
        // Torque and angular impulse pass through the world inverse inertia; the other two modes
        // ignore mass and are added directly.
        const glm::vec3 dw = mat3Times(m_rb->getInvInertiaTensorWorld(), m_torque * dt + m_angularImpulse) +
                             m_angularAcceleration * dt + m_angularVelocityChange;
        w = (w + dw * m_angularFactor) * std::max(0.0f, 1.0f - m_angularDrag * dt);
        const float speed = glm::length(w);
        if (speed > m_maxAngularVelocity) {
            // Scaling the whole vector keeps the spin axis: with a limit of 7, (0, 14, 0) becomes
            // (0, 7, 0).
            w *= m_maxAngularVelocity / speed;
        }
    } else {
        w = glm::vec3(0.0f);
    }
    m_rb->setLinearVelocity(toBt(v));
    m_rb->setAngularVelocity(toBt(w));
    m_stepVelocity = v;
}

glm::vec3 PhysicsBody::velocityBeforeStepAt(const glm::vec3& point) const {
    switch (m_kind) {
    case BodyKind::Dynamic:
        // Spin adds to the velocity away from the centre: turning at (0, 0, 2), a point 3 along x
        // gains (0, 6, 0). The arm uses the centre of mass as it stands at the call.
        return m_prevVelocity + glm::cross(m_prevAngularVelocity, point - toGlm(m_rb->getCenterOfMassPosition()));
    case BodyKind::Kinematic:
        return toGlm(m_rb->getVelocityInLocalPoint(toBt(point) - m_rb->getCenterOfMassPosition()));
    case BodyKind::Static:
        break;
    }
    return glm::vec3(0.0f);
}

void PhysicsBody::beginStepOfKind(float dt, const glm::vec3& gravity) {
    switch (m_kind) {
    case BodyKind::Dynamic:
        integrate(dt, gravity);
        placeOwnObjects();
        break;
    case BodyKind::Kinematic:
        if (m_hasMoveTarget) {
            // Bullet derives the kinematic velocity from this move over the step.
            const btTransform target = bt::toBt(m_movePosition, m_moveRotation) * bt::toBt(m_comOffset, m_comRotation);
            m_rb->setWorldTransform(target);
        }
        placeOwnObjects();
        break;
    case BodyKind::Static:
        m_stepVelocity = glm::vec3(0.0f);
        // Marks the static body's step work as done until addForce, addTorque or changeKind clears
        // the flag.
        m_staticAtRest = true;
        break;
    }
    // Pending sums last for one step, so a steady push must be added again each step. For
    // kinematic and static bodies they are dropped without having acted.
    clearPending();
}

void PhysicsBody::endStepOfKind() {
    switch (m_kind) {
    case BodyKind::Dynamic: {
        // Undoes the offset applied in setPose: a body that Bullet left at x = 6, with an offset
        // of 1 and no rotation, gives a pivot at x = 5.
        const btTransform pivot = bt::product(m_rb->getCenterOfMassTransform(), m_comToPivot);
        m_position = toGlm(pivot.getOrigin());
        m_rotation = glm::normalize(toGlm(pivot.getRotation()));
        const btVector3 w = m_rb->getAngularVelocity();
        const float speed = w.length();
        // Contacts can add spin after integrate has applied the limit, so it is applied again to
        // the solved velocity.
        if (speed > m_maxAngularVelocity) {
            m_rb->setAngularVelocity(m_maxAngularVelocity > 0.0f ? w * (m_maxAngularVelocity / speed)
                                                                 : btVector3(0, 0, 0));
        }
        break;
    }
    case BodyKind::Kinematic:
        if (m_hasMoveTarget) {
            // The target is copied as given instead of being read back from Bullet, so the frame
            // change adds no rounding. Clearing the flag ends the move after one step.
            m_position = m_movePosition;
            m_rotation = m_moveRotation;
            m_hasMoveTarget = false;
        }
        m_stepVelocity = toGlm(m_rb->getLinearVelocity());
        break;
    case BodyKind::Static:
        break;
    }
}

} // namespace engine
