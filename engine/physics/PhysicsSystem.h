#pragma once
// The physics engine system: keeps the physics world in step with the scene's Rigidbody and
// Collider components and hands contact reports to components.
//
// Each physics step (after every fixedUpdate): transforms moved by hand teleport their bodies,
// component settings reach the bodies, the world steps once (drag and spin limit included), poses
// are written back to the transforms, and contact reports go out: onCollisionEnter/Stay/Exit and
// onTriggerEnter/Exit to every component on both objects, each seen from its own side. Forces
// added inside those callbacks act in the next step.
#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"

#include <string>
#include <vector>

namespace engine {

class Collider;
class Component;
class Engine;
class Rigidbody;

struct PhysicsRaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsSystem : public EngineSystem {
public:
    struct Config {
        // Layer collision matrix, relative to the assets folder; a missing file lets every pair collide.
        std::string layersFile = "physics/layers.json";
        PhysicsWorld::Settings world;
    };

    PhysicsSystem();
    explicit PhysicsSystem(const Config& config);
    ~PhysicsSystem() override;

    // The current engine's physics system; installs one if there is none yet.
    static PhysicsSystem* ensure(Engine& engine);
    static PhysicsSystem* current();

    PhysicsWorld& world() { return m_world; }
    const LayerMatrix& layers() const { return m_world.layers(); }
    void setLayers(const LayerMatrix& layers) { m_world.setLayers(layers); }

    void onPhysicsStep(float dt) override;

    // Colliders whose world box meets the box, on the layers in layerMask.
    std::vector<Collider*> overlapAabb(const Aabb& box, std::uint32_t layerMask = 0xFFFFFFFFu,
                                       bool includeTriggers = false);
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, PhysicsRaycastHit& hit,
                 std::uint32_t layerMask = 0xFFFFFFFFu);

    // Called by the components.
    void addRigidbody(Rigidbody& rb);
    void removeRigidbody(Rigidbody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);

private:
    void loadLayers(const std::string& file);
    void resolveOwners();
    void place(Collider& c, Rigidbody* owner);
    void unplace(Collider& c);
    void syncIn();
    void syncOut();
    void deliver();
    void deliverContact(const ContactEvent& e, bool fromA);
    void deliverTrigger(const ContactEvent& e, bool fromA);
    // The components of the collider's object and of its body's object that override the hook.
    void receivers(const Collider& c, detail::HookBits hook, std::vector<Component*>& out) const;

    PhysicsWorld m_world;
    std::vector<Rigidbody*> m_bodies;
    std::vector<Collider*> m_colliders;
    bool m_ownersDirty = false;

    // Scratch, reused every step.
    Collision m_collision;
    std::vector<Component*> m_receivers;
};

} // namespace engine
