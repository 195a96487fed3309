#pragma once
// Base of the collider components: a shape on a scene object, its own material copy and a
// trigger flag. A collider belongs to the nearest Rigidbody on its object or above it; without
// one it is static level geometry. Contact reports reach every component on the collider's
// object (and on its body's object, if that is another one), disabled components included.
#include "engine/core/Component.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/ShapeDesc.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

class PhysicsBody;
class PhysicsShape;
class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger() const { return m_isTrigger; }
    void setTrigger(bool trigger);
    // Offset of the shape in the object's own frame (scaled with it).
    const glm::vec3& center() const { return m_center; }
    void setCenter(const glm::vec3& center);

    // This collider's own material: changing it touches no other collider and acts from the
    // next physics step.
    PhysicMaterial& material() { return m_material; }
    const PhysicMaterial& material() const { return m_material; }
    void setMaterial(const PhysicMaterial& m) { m_material = m; }

    // The body it moves with, or nullptr for static geometry (also before the first step).
    Rigidbody* attachedRigidbody() const { return m_rigidbody; }
    // World-space box around the shape at its object's current placement.
    Aabb bounds() const;

    // The shape placed in another object's frame (the body's), scaled by this object's scale.
    ShapeDesc shapeRelativeTo(const Transform& frame) const;

    void onEnable() override;
    void onDisable() override;
    void describe(FieldVisitor& f) override;

protected:
    // The shape in the object's own frame, without the centre offset, scale applied.
    virtual ShapeDesc localShape(const glm::vec3& scale) const = 0;
    void markDirty() { m_dirty = true; }

private:
    bool m_isTrigger = false;
    glm::vec3 m_center{0.0f};
    PhysicMaterial m_material;

    PhysicsSystem* m_system = nullptr;
    Rigidbody* m_rigidbody = nullptr;     // owner when placed on a body
    PhysicsShape* m_shape = nullptr;      // in the world
    PhysicsBody* m_staticBody = nullptr;  // ours when static
    std::uint64_t m_syncedVersion = 0;
    bool m_dirty = true;
    bool m_placed = false;

    friend class PhysicsSystem;
};

} // namespace engine
