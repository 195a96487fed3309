#pragma once
// One collision shape of a body: geometry, its own material copy, trigger flag and an owner tag
// (the collider component that made it).
#include "engine/physics/Aabb.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/ShapeDesc.h"

#include <cstdint>
#include <memory>

class btCollisionShape;
class btCollisionObject;
class btTriangleMesh;

namespace engine {

class PhysicsBody;
class PhysicsShape;
class PhysicsWorld;

namespace detail {
// What a Bullet collision object stands for: a body's main object, or one shape that needs its
// own object (triggers, triangle meshes).
struct ObjectTag {
    PhysicsBody* body = nullptr;
    PhysicsShape* satellite = nullptr;
    bool hasSolid = false; // main objects only: any shape that takes part in contacts
};
} // namespace detail

class PhysicsShape {
public:
    ~PhysicsShape();
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

    const ShapeDesc& desc() const { return m_desc; }
    // New geometry or placement; the body is rebuilt before the next step.
    void setDesc(const ShapeDesc& desc);
    // Read at every step, so a change acts from the next step on and touches no other shape.
    const PhysicMaterial& material() const { return m_material; }
    void setMaterial(const PhysicMaterial& material) { m_material = material; }
    bool isTrigger() const { return m_trigger; }
    void setTrigger(bool trigger);

    void* userData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    PhysicsBody& body() const { return *m_body; }
    // Creation order within the world; contact reports are sorted by it.
    std::uint64_t id() const { return m_id; }
    // Removed from its body (reports of the last step may still name it until the next step).
    bool isRemoved() const { return m_removed; }

    // World-space box around the shape at the body's current pose.
    Aabb worldBounds() const;

private:
    struct Key {};

public:
    PhysicsShape(Key, PhysicsBody& body, const ShapeDesc& desc, const PhysicMaterial& material, bool trigger,
                 void* userData, std::uint64_t id);

private:
    // Builds the Bullet shape for the current description. `asHull` turns a triangle mesh into
    // its convex hull (moving bodies cannot carry concave meshes).
    void build(bool asHull);
    bool needsOwnObject() const;

    PhysicsBody* m_body;
    ShapeDesc m_desc;
    PhysicMaterial m_material;
    bool m_trigger;
    bool m_removed = false;
    void* m_userData;
    std::uint64_t m_id;

    std::unique_ptr<btTriangleMesh> m_meshData;
    std::unique_ptr<btCollisionShape> m_shape;
    std::unique_ptr<btCollisionObject> m_object; // own object for triggers and triangle meshes
    detail::ObjectTag m_tag;
    bool m_objectInWorld = false;

    friend class PhysicsBody;
    friend class PhysicsWorld;
};

} // namespace engine
