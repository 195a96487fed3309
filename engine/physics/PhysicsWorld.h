#pragma once
// The rigid-body world on Bullet: one fixed step per call, our drag and spin conventions around
// Bullet's collision detection and contact solver, averaged materials, layer filtering and
// contact reports per shape pair.
//
// Where Bullet differs from the conventions the game was tuned on, and what we do about it:
// - Drag, gravity and pushes are integrated by us before Bullet solves (Bullet damps before it
//   adds forces, and its damping cannot exceed 1 per second).
// - Bullet multiplies frictions and bounciness; every contact point gets the averages just
//   before the solve, so a material changed at run time acts in the next step.
// - Bullet has one friction coefficient per point. We use the static average while the point
//   was (nearly) at rest after the previous step (slower than Settings::stickSpeed) and the
//   dynamic average once it slides: a resting body holds until pushed past static friction.
// - Bounces need an approach faster than Settings::bounceThreshold (2 m/s); penetration is
//   always corrected by split impulse, so a zero-bounciness ball does not hop on the floor, and
//   a bounce that closes a small gap in the step keeps its full speed.
// - Continuous collision works for bodies with a single convex shape (the ball): motion is
//   clamped at the first hit and the bounce follows in the next step. Bullet's speculative
//   contacts are off: they would swallow the bounce.
// - A spin limit of 0 also zeroes the body's angular factor, so contacts cannot turn it either.
// - Layers: the object's layer is one bit of the broadphase group, its matrix row the mask
//   (all 32 bits are game layers; our queries pass their own masks).
// - Reports come after the step, once per shape pair: Begin when a pair first touches (the solver
//   pushed it apart, or it is still within Settings::contactOffset after the step), Stay each
//   step after, End when it stops. Points are where the surfaces are after the step. A shape
//   that is removed leaves without an End report.
#include "engine/core/Collision.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsBody.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class btDynamicsWorld;

namespace engine {

namespace detail {
class BulletParts;
}

enum class ContactPhase { Begin, Stay, End };

// One shape pair in one step. Shape `a` has the smaller id. Points and normals are seen from `a`:
// normals point from b towards a. relativeVelocity is b's velocity minus a's, as the bodies came
// into this step's solve. End reports carry no points.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Begin;
    bool trigger = false;
    PhysicsShape* a = nullptr;
    PhysicsShape* b = nullptr;
    glm::vec3 relativeVelocity{0.0f};
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
};

struct RaycastHit {
    PhysicsShape* shape = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld {
public:
    struct Settings {
        glm::vec3 gravity{0.0f, -9.81f, 0.0f};
        // Approach speeds below this do not bounce (m/s).
        float bounceThreshold = 2.0f;
        // Contact points sliding slower than this use static friction, faster ones dynamic (m/s).
        float stickSpeed = 0.01f;
        // Shapes closer than this count as touching (m).
        float contactOffset = 0.01f;
        int solverIterations = 10;
    };

    PhysicsWorld();
    explicit PhysicsWorld(const Settings& settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const Settings& settings() const { return m_settings; }
    const glm::vec3& gravity() const { return m_settings.gravity; }
    void setGravity(const glm::vec3& g) { m_settings.gravity = g; }
    const LayerMatrix& layers() const { return m_layers; }
    void setLayers(const LayerMatrix& layers);

    PhysicsBody* createBody(BodyKind kind, const glm::vec3& position = glm::vec3(0.0f),
                            const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                            void* userData = nullptr);
    // The body leaves the world at once; the last step's reports may still name it until the next step.
    void destroyBody(PhysicsBody* body);
    std::span<const std::unique_ptr<PhysicsBody>> bodies() const { return m_bodies; }

    // One simulation step of dt seconds (no sub-steps, no interpolation).
    void step(float dt);
    std::uint64_t stepCount() const { return m_stepCount; }

    // Reports of the last step, sorted by shape pair.
    std::span<const ContactEvent> contactEvents() const { return m_events; }
    std::span<const ContactPoint> points(const ContactEvent& e) const {
        return std::span<const ContactPoint>(m_points).subspan(e.firstPoint, e.pointCount);
    }

    // Shapes whose world box meets the box, on layers in layerMask, in shape id order.
    std::vector<PhysicsShape*> overlapAabb(const Aabb& box, std::uint32_t layerMask = 0xFFFFFFFFu,
                                           bool includeTriggers = false);
    // Nearest solid shape along the ray.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask = 0xFFFFFFFFu);

    // For tests and benchmarks.
    btDynamicsWorld& bulletWorld();

private:
    struct PairKey {
        std::uint64_t a = 0, b = 0;
        auto operator<=>(const PairKey&) const = default;
    };
    struct TrackedPair {
        PairKey key;
        PhysicsShape* a = nullptr;
        PhysicsShape* b = nullptr;
        bool trigger = false;
    };
    struct Gathered {
        PairKey key;
        PhysicsShape* a = nullptr;
        PhysicsShape* b = nullptr;
        bool trigger = false;
        bool flip = false; // the manifold's first object holds b
        std::uint32_t order = 0;
        ContactPoint point;
    };

    std::uint64_t nextShapeId() { return ++m_shapeIds; }
    void addObject(btCollisionObject* object, bool rigid, int layer);
    void removeObject(btCollisionObject* object, bool rigid);
    void updateBounds(btCollisionObject* object);
    void forgetShape(const PhysicsShape* shape);
    void flushAll();
    void refilterAll();
    void combineMaterials();
    void gatherContacts();
    void emitEvents();
    PhysicsShape* shapeAt(const btCollisionObject* object, int index) const;
    bool pairWanted(const detail::ObjectTag& a, const detail::ObjectTag& b) const;

    Settings m_settings;
    LayerMatrix m_layers;
    std::unique_ptr<detail::BulletParts> m_bt;
    std::vector<std::unique_ptr<PhysicsBody>> m_bodies;
    std::vector<std::unique_ptr<PhysicsBody>> m_deadBodies;
    std::vector<std::unique_ptr<PhysicsShape>> m_deadShapes;
    std::uint64_t m_shapeIds = 0;
    std::uint64_t m_stepCount = 0;
    std::uint64_t m_layersVersion = 0;

    std::vector<TrackedPair> m_touching; // sorted by key
    std::vector<TrackedPair> m_nowTouching;
    std::vector<Gathered> m_gathered;
    std::vector<const Gathered*> m_sorted;
    std::vector<ContactEvent> m_events;
    std::vector<ContactPoint> m_points;

    friend class PhysicsBody;
    friend class PhysicsShape;
    friend class detail::BulletParts;
};

} // namespace engine
