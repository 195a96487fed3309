/*
 * Turns a collider's settings into a placed shape and joins the component to the physics system
 * when it is enabled. The subclass supplies the bare shape, to which shapeRelativeTo adds the
 * centre offset and rotation.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider::setTrigger(bool trigger) {
    m_isTrigger = trigger;
    markDirty();
}

void Collider::setCenter(const glm::vec3& center) {
    m_center = center;
    markDirty();
}

ShapeDesc Collider::shapeRelativeTo(const Transform& frame) const {
    const Transform& own = transform();
    const glm::vec3 scale = own.lossyScale();
    // Sizes use the absolute scale, while the signed one still mirrors the offset: scale -2 and
    // centre 1 give -2.
    ShapeDesc d = localShape(glm::abs(scale));
    if (&frame == &own) {
        // Exact, so a lone centred shape stays a plain Bullet shape (continuous collision needs it).
        d.position = m_center * scale;
        d.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return d;
    }
    const glm::quat toFrame = glm::inverse(frame.rotation());
    // Goes through world space and undoes only the frame's position and rotation, not its scale.
    d.position = toFrame * (own.transformPoint(m_center) - frame.position());
    d.rotation = glm::normalize(toFrame * own.rotation());
    return d;
}

Aabb Collider::bounds() const {
    const Transform& own = transform();
    return shapeRelativeTo(own).bounds(own.position(), own.rotation());
}

void Collider::onEnable() {
    m_dirty = true;
    if (Engine* e = Engine::current()) {
        if (PhysicsSystem* s = PhysicsSystem::ensure(*e)) {
            s->addCollider(*this);
        }
    }
}

void Collider::onDisable() {
    if (m_system) {
        m_system->removeCollider(*this);
    }
}

void Collider::describe(FieldVisitor& f) {
    f.field("isTrigger", m_isTrigger);
    f.field("center", m_center);
    f.field("dynamicFriction", m_material.dynamicFriction);
    f.field("staticFriction", m_material.staticFriction);
    f.field("bounciness", m_material.bounciness);
    // The fields reach the visitor without the setters, so each visit counts as a change.
    m_dirty = true;
}

} // namespace engine
