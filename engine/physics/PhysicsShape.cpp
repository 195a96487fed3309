/*
 * Turns a shape description into the Bullet shape that the body collides with. The setters store
 * the new value and mark the body dirty; build() later makes the Bullet object from whatever is
 * stored at that moment. needsOwnObject() decides whether the shape gets a collision object to
 * itself or joins the body's main one. Sizes are clamped and meshes without usable data become a
 * small sphere, so bad input still gives a shape.
 */
#include "engine/physics/PhysicsShape.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/QuickHullShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bullet asserts on zero sizes; anything thinner than this is treated as this thin.
constexpr float kMinSize = 1e-4f;

// The sign is dropped, so -2 counts as 2, while 0 becomes 0.0001.
float positive(float v) { return std::max(std::abs(v), kMinSize); }

std::unique_ptr<btCollisionShape> makeHull(const ShapeDesc& d) {
    btAlignedObjectArray<btVector3> points;
    if (d.mesh) {
        for (const glm::vec3& v : d.mesh->vertices) {
            points.push_back(bt::toBt(v * d.meshScale));
        }
    }
    // A null mesh and a mesh without vertices both end here. The check must come before
    // &points[0], which needs at least one element.
    if (points.size() == 0) {
        log::warning("PhysicsShape: convex hull without vertices; using a small sphere");
        return std::make_unique<btSphereShape>(0.05f);
    }
    // The span views a local array, so it is valid only until this function returns.
    auto hull = std::make_unique<QuickHullShape>(std::span<const btVector3>(&points[0], static_cast<std::size_t>(points.size())));
    hull->setMargin(0.01f);
    return hull;
}

} // namespace

// m_tag stores the address of this shape, so the object must never move; copying is deleted for
// the same reason. m_shape stays null until build() runs.
PhysicsShape::PhysicsShape(Key, PhysicsBody& body, const ShapeDesc& desc, const PhysicMaterial& material,
                           bool trigger, void* userData, std::uint64_t id)
    : m_body(&body), m_desc(desc), m_material(material), m_trigger(trigger), m_userData(userData), m_id(id) {
    m_tag.body = &body;
    m_tag.satellite = this;
    m_tag.hasSolid = !trigger;
}

// Defined here because the header only forward-declares the Bullet types its unique_ptrs delete.
// Members die in reverse order of declaration: the collision object, then the shape, then the mesh
// data the shape reads.
PhysicsShape::~PhysicsShape() = default;

// There is no test for an equal description: each call drops the Bullet shape and asks for a
// rebuild, so callers compare first, as PhysicsSystem::syncIn does.
void PhysicsShape::setDesc(const ShapeDesc& desc) {
    m_desc = desc;
    m_shape.reset(); // rebuilt with the body, before the next step
    m_body->markShapesDirty();
}

void PhysicsShape::setTrigger(bool trigger) {
    if (trigger == m_trigger) {
        return;
    }
    m_trigger = trigger;
    m_tag.hasSolid = !trigger;
    m_body->markShapesDirty();
}

// The answer depends on the body's kind: a solid triangle mesh has its own object on a static or
// kinematic body, but not on a dynamic one. A change of kind can therefore flip it.
bool PhysicsShape::needsOwnObject() const {
    return m_trigger || (m_desc.type == ShapeType::TriangleMesh && m_body->kind() != BodyKind::Dynamic);
}

// Computed from the description and the pose alone, so it also works while m_shape is null.
Aabb PhysicsShape::worldBounds() const { return m_desc.bounds(m_body->position(), m_body->rotation()); }

void PhysicsShape::build(bool asHull) {
    const ShapeDesc& d = m_desc;
    m_shape.reset(); // before the mesh it may point into
    m_meshData.reset();
    switch (d.type) {
    case ShapeType::Sphere:
        m_shape = std::make_unique<btSphereShape>(positive(d.radius));
        break;
    case ShapeType::Capsule: {
        const float r = positive(d.radius);
        // The height is measured tip to tip, but Bullet wants the distance between the cap
        // centres. Height 2 with radius 0.5 gives 1; height 0.6 with radius 0.5 would give -0.4
        // and is held at 0, which is a sphere.
        const float straight = std::max(0.0f, std::abs(d.height) - 2.0f * r);
        switch (d.direction) {
        case 0:
            m_shape = std::make_unique<btCapsuleShapeX>(r, straight);
            break;
        case 2:
            m_shape = std::make_unique<btCapsuleShapeZ>(r, straight);
            break;
        default:
            m_shape = std::make_unique<btCapsuleShape>(r, straight);
            break;
        }
        break;
    }
    case ShapeType::Box:
        // Bullet takes half extents, hence the 0.5 after the clamp.
        m_shape = std::make_unique<btBoxShape>(
            btVector3(positive(d.size.x) * 0.5f, positive(d.size.y) * 0.5f, positive(d.size.z) * 0.5f));
        break;
    case ShapeType::ConvexHull:
        m_shape = makeHull(d);
        break;
    case ShapeType::TriangleMesh: {
        if (asHull) {
            m_shape = makeHull(d);
            break;
        }
        auto mesh = std::make_unique<btTriangleMesh>(true, false);
        int skipped = 0;
        if (d.mesh) {
            const auto& v = d.mesh->vertices;
            const auto& idx = d.mesh->indices;
            // Testing i + 2 keeps all three reads in range. With 7 indices the loop visits 0 and
            // 3, and the leftover index is counted below as one more bad triangle.
            for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
                if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) {
                    ++skipped;
                    continue;
                }
                mesh->addTriangle(bt::toBt(v[idx[i]] * d.meshScale), bt::toBt(v[idx[i + 1]] * d.meshScale),
                                  bt::toBt(v[idx[i + 2]] * d.meshScale), false);
            }
            if (idx.size() % 3 != 0) {
                ++skipped;
            }
        }
        if (skipped > 0) {
            log::warning("PhysicsShape: triangle mesh has " + std::to_string(skipped) +
                         " bad triangles (index out of range or incomplete); skipped");
        }
        if (mesh->getNumTriangles() == 0) {
            log::warning("PhysicsShape: triangle mesh without triangles; using a small sphere");
            m_shape = std::make_unique<btSphereShape>(0.05f);
            break;
        }
        // The Bullet shape keeps a plain pointer to the mesh, so m_meshData must own it for as
        // long as m_shape lives.
        m_shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
        m_meshData = std::move(mesh);
        break;
    }
    }
    // Leads from a Bullet shape back to its PhysicsShape. It has to be set on every build, since
    // each one makes a new object.
    m_shape->setUserPointer(this);
}

} // namespace engine
