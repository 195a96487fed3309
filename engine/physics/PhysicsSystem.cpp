/*
 * Connects the Rigidbody and Collider components to the physics world. A Rigidbody gets a body; a
 * Collider becomes a shape on the nearest registered Rigidbody at or above its object, or on a
 * static body of its own. Each step settles that ownership, copies settings and hand-made moves
 * into the world, steps it, writes the poses back and then calls the collision and trigger
 * handlers. Transform change versions separate a move made by hand from the system's own writes.
 * Adding or removing components only raises m_ownersDirty, and shapes are attached again at the
 * next step or query.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/CurrentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <filesystem>

namespace engine {

PhysicsSystem::PhysicsSystem() : PhysicsSystem(Config{}) {}

PhysicsSystem::PhysicsSystem(const Config& config) : m_world(config.world) {
    CurrentSystem<PhysicsSystem>::forget();
    loadLayers(config.layersFile);
}

PhysicsSystem::~PhysicsSystem() {
    CurrentSystem<PhysicsSystem>::forget();
    // Components normally leave before the system goes; never let one point at a dead world.
    for (Rigidbody* rb : m_bodies) {
        rb->m_body = nullptr;
        rb->m_system = nullptr;
    }
    // Only the components' pointers are cleared. The bodies and shapes themselves belong to
    // m_world, a member that is destroyed after this destructor body has run.
    for (Collider* c : m_colliders) {
        c->m_shape = nullptr;
        c->m_staticBody = nullptr;
        c->m_rigidbody = nullptr;
        c->m_system = nullptr;
        c->m_placed = false;
    }
}

// An existing system is returned with the config it already has; the default Config applies only
// when one is created here.
PhysicsSystem* PhysicsSystem::ensure(Engine& engine) {
    if (PhysicsSystem* s = engine.system<PhysicsSystem>()) {
        return s;
    }
    return engine.addSystem(std::make_unique<PhysicsSystem>());
}

PhysicsSystem* PhysicsSystem::current() { return CurrentSystem<PhysicsSystem>::get(); }

// An empty file name or resource root leaves the world's layers as they were.
void PhysicsSystem::loadLayers(const std::string& file) {
    const std::filesystem::path& root = Resources::root();
    if (file.empty() || root.empty()) {
        return;
    }
    const std::filesystem::path path = root / file;
    // With an error code, exists() returns false on failure instead of throwing, so an unreadable
    // path is handled like a missing file.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        log::info("physics: no layer file " + path.string() + "; every layer collides");
        return;
    }
    m_world.setLayers(LayerMatrix::fromFile(path.string()));
}

void PhysicsSystem::addRigidbody(Rigidbody& rb) {
    if (rb.m_system == this) {
        return;
    }
    const Transform& t = rb.transform();
    rb.m_system = this;
    rb.m_body = m_world.createBody(rb.m_isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic, t.position(),
                                   t.rotation(), &rb);
    // The velocities come from the component, where removeRigidbody saves them, so a body that is
    // taken out and added again keeps its motion.
    rb.m_body->setVelocity(rb.m_velocity);
    rb.m_body->setAngularVelocity(rb.m_angularVelocity);
    // The body was just created at this pose; without the stamp the next syncIn could take it for
    // a move by hand.
    rb.m_syncedVersion = t.changeVersion();
    m_bodies.push_back(&rb);
    m_ownersDirty = true; // colliders below it move onto it
}

// The order matters. Velocities are read while the body exists, and its colliders are unplaced
// before destroyBody, because the body owns their shapes and unplace() reaches it through them.
void PhysicsSystem::removeRigidbody(Rigidbody& rb) {
    if (rb.m_system != this) {
        return;
    }
    rb.m_velocity = rb.m_body->velocity();
    rb.m_angularVelocity = rb.m_body->angularVelocity();
    for (Collider* c : m_colliders) {
        if (c->m_rigidbody == &rb) {
            unplace(*c);
        }
    }
    m_world.destroyBody(rb.m_body);
    rb.m_body = nullptr;
    rb.m_system = nullptr;
    std::erase(m_bodies, &rb);
    m_ownersDirty = true; // its colliders, if still enabled, become static or find another body
}

// This only registers the collider. Its m_shape stays null until resolveOwners() places it at the
// next step or query.
void PhysicsSystem::addCollider(Collider& c) {
    if (c.m_system == this) {
        return;
    }
    c.m_system = this;
    c.m_dirty = true;
    m_colliders.push_back(&c);
    m_ownersDirty = true;
}

void PhysicsSystem::removeCollider(Collider& c) {
    if (c.m_system != this) {
        return;
    }
    unplace(c);
    c.m_system = nullptr;
    std::erase(m_colliders, &c);
}

// Works on a collider that was never placed, since both pointers are then null. A static
// collider's shape goes with its body, so it is not removed separately. Clearing m_placed does not
// bring the collider back by itself: resolveOwners() must also find m_ownersDirty set.
void PhysicsSystem::unplace(Collider& c) {
    if (c.m_staticBody) {
        m_world.destroyBody(c.m_staticBody);
    } else if (c.m_shape) {
        c.m_shape->body().removeShape(c.m_shape);
    }
    c.m_shape = nullptr;
    c.m_staticBody = nullptr;
    c.m_rigidbody = nullptr;
    c.m_placed = false;
}

// The Collider is stored as the shape's user data, which event delivery and the queries cast back.
// With an owner, the description is relative to the owner's transform; without one, the static
// body stands at the collider's own transform and the description is relative to that.
void PhysicsSystem::place(Collider& c, Rigidbody* owner) {
    Transform& t = c.transform();
    if (owner) {
        c.m_shape = owner->m_body->addShape(c.shapeRelativeTo(owner->transform()), c.m_material, c.m_isTrigger, &c);
        c.m_rigidbody = owner;
    } else {
        c.m_staticBody = m_world.createBody(BodyKind::Static, t.position(), t.rotation(), &c);
        c.m_staticBody->setLayer(c.gameObject().layer());
        c.m_shape = c.m_staticBody->addShape(c.shapeRelativeTo(t), c.m_material, c.m_isTrigger, &c);
    }
    c.m_placed = true;
    c.m_dirty = false;
    c.m_syncedVersion = t.changeVersion();
}

void PhysicsSystem::resolveOwners() {
    if (!m_ownersDirty) {
        return;
    }
    m_ownersDirty = false;
    for (Collider* c : m_colliders) {
        Rigidbody* owner = nullptr;
        // The walk starts at the collider's own object and the first match wins, so a registered
        // parent beats a registered grandparent. A Rigidbody that is not registered with this
        // system is passed over and the search goes on upwards.
        for (Transform* t = &c->transform(); t && !owner; t = t->parent()) {
            Rigidbody* rb = t->gameObject().getComponent<Rigidbody>();
            if (rb && rb->m_system == this) {
                owner = rb;
            }
        }
        // Comparing owners is not enough: a new collider with no Rigidbody above it has null on
        // both sides, and only m_placed shows that it still needs its static body.
        if (!c->m_placed || owner != c->m_rigidbody) {
            unplace(*c);
            place(*c, owner);
        }
    }
}

// Runs before every step, over all components. The body setters called here mostly return at once
// when the value is unchanged, so copying everything is cheap and no setting needs a dirty flag of
// its own.
void PhysicsSystem::syncIn() {
    for (Rigidbody* rb : m_bodies) {
        PhysicsBody& b = *rb->m_body;
        b.setKind(rb->m_isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic);
        b.setMass(rb->m_mass);
        b.setDrag(rb->m_drag);
        b.setAngularDrag(rb->m_angularDrag);
        b.setMaxAngularVelocity(rb->m_maxAngularVelocity);
        b.setLinearFactor(rb->m_linearFactor);
        b.setAngularFactor(rb->m_angularFactor);
        b.setUseGravity(rb->m_useGravity);
        b.setContinuousCollision(rb->m_continuousCollision);
        b.setLayer(rb->gameObject().layer());
        const Transform& t = rb->transform();
        if (t.changeVersion() != rb->m_syncedVersion) {
            // Moved by hand since the last step: the body goes there (velocities stay).
            b.setPose(t.position(), t.rotation());
            rb->m_syncedVersion = t.changeVersion();
        }
    }
    for (Collider* c : m_colliders) {
        if (!c->m_shape) {
            continue;
        }
        const Transform& t = c->transform();
        if (c->m_dirty || t.changeVersion() != c->m_syncedVersion) {
            if (c->m_staticBody) {
                c->m_staticBody->setPose(t.position(), t.rotation());
            }
            // For a collider under a Rigidbody, what counts is its place relative to that body.
            // The version may change while this stays the same, and the comparison then saves a
            // rebuild of the body.
            const ShapeDesc desc = c->shapeRelativeTo(c->m_rigidbody ? c->m_rigidbody->transform() : t);
            if (!(desc == c->m_shape->desc())) {
                c->m_shape->setDesc(desc);
            }
            c->m_shape->setTrigger(c->m_isTrigger);
            c->m_syncedVersion = t.changeVersion();
            c->m_dirty = false;
        }
        // Outside the dirty check because setMaterial() only stores a copy and causes no rebuild.
        c->m_shape->setMaterial(c->m_material);
        // A collider on a Rigidbody does not pass on its own layer; the body has the layer of the
        // Rigidbody's object, set above.
        if (c->m_staticBody) {
            c->m_staticBody->setLayer(c->gameObject().layer());
        }
    }
}

void PhysicsSystem::syncOut() {
    for (Rigidbody* rb : m_bodies) {
        const PhysicsBody& b = *rb->m_body;
        Transform& t = rb->transform();
        // Dynamic bodies are written every step. Others are written only when the pose differs, so
        // a resting kinematic body does not touch its transform.
        if (b.kind() == BodyKind::Dynamic || b.position() != t.position() || b.rotation() != t.rotation()) {
            t.setPositionAndRotation(b.position(), b.rotation());
        }
        // Taken after the write, so the next syncIn does not mistake the step's own result for a
        // move by hand and teleport the body.
        rb->m_syncedVersion = t.changeVersion();
    }
    // A second loop, because writing a body's transform can also move the colliders below it.
    // Static colliders are left out, so a move by hand is still noticed at the next syncIn.
    for (Collider* c : m_colliders) {
        if (c->m_rigidbody) {
            c->m_syncedVersion = c->transform().changeVersion();
        }
    }
}

// Owners come first because syncIn writes through the shapes they are attached to. Handlers run
// last, so they see the transforms as this step left them.
void PhysicsSystem::onPhysicsStep(float dt) {
    resolveOwners();
    syncIn();
    m_world.step(dt);
    syncOut();
    deliver();
}

// Collects listeners from the collider's object and then from its Rigidbody's object. When both
// are the same object it is added once, so no component is called twice for one event; objects
// between the two in the hierarchy are not asked.
void PhysicsSystem::receivers(const Collider& c, detail::HookBits hook, std::vector<Component*>& out) const {
    out.clear();
    const auto add = [&](const GameObject& object) {
        if (!object.mayHaveHook(hook)) {
            return;
        }
        for (const auto& comp : object.components()) {
            if (comp->hasHook(hook)) {
                out.push_back(comp.get());
            }
        }
    };
    const GameObject& own = c.gameObject();
    add(own);
    if (const Rigidbody* rb = c.m_rigidbody; rb && &rb->gameObject() != &own) {
        add(rb->gameObject());
    }
}

void PhysicsSystem::deliverContact(const ContactEvent& e, bool fromA) {
    Collider* self = static_cast<Collider*>((fromA ? e.a : e.b)->userData());
    Collider* other = static_cast<Collider*>((fromA ? e.b : e.a)->userData());
    // Only components that listen for this phase hear it; the others' handlers are empty.
    const detail::HookBits hook = e.phase == ContactPhase::Begin  ? detail::HookCollisionEnter
                                  : e.phase == ContactPhase::Stay ? detail::HookCollisionStay
                                                                  : detail::HookCollisionExit;
    receivers(*self, hook, m_receivers);
    if (m_receivers.empty()) {
        return; // most contacts have no listener on this side
    }
    // One Collision object is refilled for each delivery, so its contact list must be cleared
    // before the new points go in.
    Collision& c = m_collision;
    c.gameObject = &other->gameObject();
    c.collider = other;
    c.thisCollider = self;
    c.rigidbody = other->m_rigidbody;
    c.layer = other->gameObject().layer();
    // The event is stored from a's point of view. For b the velocity and the normals are negated,
    // so (0, -3, 0) becomes (0, 3, 0); points and separation are the same from both sides.
    c.relativeVelocity = fromA ? e.relativeVelocity : -e.relativeVelocity;
    c.contacts.clear();
    for (const ContactPoint& p : m_world.points(e)) {
        c.contacts.push_back({p.point, fromA ? p.normal : -p.normal, p.separation});
    }
    for (Component* comp : m_receivers) {
        // Disabled components hear about contacts too (they may enable themselves in response).
        if (comp->isDestroyPending()) {
            continue;
        }
        switch (e.phase) {
        case ContactPhase::Begin:
            comp->onCollisionEnter(c);
            break;
        case ContactPhase::Stay:
            comp->onCollisionStay(c);
            break;
        case ContactPhase::End:
            comp->onCollisionExit(c);
            break;
        }
    }
}

// Triggers report entering and leaving only. With Stay returned early, the else branch below can
// only mean End. A single hook covers both calls, so listeners are not picked by phase as they are
// for contacts.
void PhysicsSystem::deliverTrigger(const ContactEvent& e, bool fromA) {
    if (e.phase == ContactPhase::Stay) {
        return;
    }
    Collider* self = static_cast<Collider*>((fromA ? e.a : e.b)->userData());
    Collider* other = static_cast<Collider*>((fromA ? e.b : e.a)->userData());
    const TriggerContact contact{other, &other->gameObject()};
    receivers(*self, detail::HookTrigger, m_receivers);
    for (Component* comp : m_receivers) {
        if (comp->isDestroyPending()) {
            continue;
        }
        if (e.phase == ContactPhase::Begin) {
            comp->onTriggerEnter(contact);
        } else {
            comp->onTriggerExit(contact);
        }
    }
}

void PhysicsSystem::deliver() {
    // An event may still name a shape that has since been removed from its body, and a shape
    // without user data has no collider to report.
    const auto live = [](const ContactEvent& e) {
        return !e.a->isRemoved() && !e.b->isRemoved() && e.a->userData() && e.b->userData();
    };
    for (const ContactEvent& e : m_world.contactEvents()) {
        // Each side is checked again: the first side's handler may have removed the other collider.
        for (const bool fromA : {true, false}) {
            if (!live(e)) {
                break;
            }
            if (e.trigger) {
                deliverTrigger(e, fromA);
            } else {
                deliverContact(e, fromA);
            }
        }
    }
}

// resolveOwners() lets the query see colliders added since the last step. syncIn does not run
// here, so a placed collider moved by hand is still found at its old pose until the next step.
std::vector<Collider*> PhysicsSystem::overlapAabb(const Aabb& box, std::uint32_t layerMask, bool includeTriggers) {
    resolveOwners();
    std::vector<Collider*> out;
    for (PhysicsShape* s : m_world.overlapAabb(box, layerMask, includeTriggers)) {
        if (auto* c = static_cast<Collider*>(s->userData())) {
            out.push_back(c);
        }
    }
    return out;
}

// On false, hit is left untouched. A hit on a shape without a collider also counts as a miss, and
// nothing behind it is looked for.
bool PhysicsSystem::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            PhysicsRaycastHit& hit, std::uint32_t layerMask) {
    resolveOwners();
    RaycastHit h;
    if (!m_world.raycast(origin, direction, maxDistance, h, layerMask) || !h.shape->userData()) {
        return false;
    }
    hit.collider = static_cast<Collider*>(h.shape->userData());
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    return true;
}

} // namespace engine
