#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CompoundWalks.h"
#include "engine/physics/QuickHullShape.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

using bt::toBt;
using bt::toGlm;

namespace detail {

namespace {

const ObjectTag* tagOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

// Bullet's discrete world with two changes: every contact point gets our averaged material
// just before the solve, and continuous collision only clamps motion (Bullet's speculative
// contacts would swallow the bounce of a fast ball).
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                 btCollisionConfiguration* config, PhysicsWorld& owner, void (PhysicsWorld::*beforeSolve)())
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), m_owner(owner),
          m_beforeSolve(beforeSolve) {}

    void solveConstraints(btContactSolverInfo& info) override {
        (m_owner.*m_beforeSolve)();
        btDiscreteDynamicsWorld::solveConstraints(info);
    }

protected:
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }

    // Bullet's damping stays 0 on our bodies (drag is ours) and would only multiply every velocity
    // by pow(1, dt) = 1; the motion guess for the step is all that is left to do here.
    void predictUnconstraintMotion(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) {
                continue;
            }
            if (body->getLinearDamping() != 0.0f || body->getAngularDamping() != 0.0f) {
                body->applyDamping(dt);
            }
            body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    }

private:
    PhysicsWorld& m_owner;
    void (PhysicsWorld::*m_beforeSolve)();
};

} // namespace

// Which pairs the broadphase keeps: layer bits first, then our body rules.
class PairFilter final : public btOverlapFilterCallback {
public:
    using Wanted = bool (*)(const PhysicsWorld&, const ObjectTag&, const ObjectTag&);
    PairFilter(const PhysicsWorld& world, Wanted wanted) : m_world(world), m_wanted(wanted) {}

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
            return false;
        }
        const ObjectTag* a = tagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectTag* b = tagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && m_wanted(m_world, *a, *b);
    }

private:
    const PhysicsWorld& m_world;
    Wanted m_wanted;
};

bool isZone(const btCollisionObjectWrapper* w) {
    return (w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// A convex shape against a trigger zone: zones only need to know whether the two overlap, not how
// deep, so a plain overlap test stands in for the contact search (a body deep inside a big zone
// would otherwise cost a penetration-depth search on every step). An overlap leaves one point a
// centimetre deep, as touching reads it.
class ZoneAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    ZoneAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                  const btCollisionObjectWrapper* b)
        : btActivatingCollisionAlgorithm(ci, a, b),
          m_manifold(ci.m_dispatcher1->getNewManifold(a->getCollisionObject(), b->getCollisionObject())) {}
    ~ZoneAlgorithm() override { m_dispatcher->releaseManifold(m_manifold); }
    ZoneAlgorithm(const ZoneAlgorithm&) = delete;
    ZoneAlgorithm& operator=(const ZoneAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        result->setPersistentManifold(m_manifold);
        m_manifold->clearManifold();
        if (hullCornerInBox(a, b) || hullCornerInBox(b, a)) {
            addOverlap(b, result);
            return;
        }
        const auto* shapeA = static_cast<const btConvexShape*>(a->getCollisionShape());
        const auto* shapeB = static_cast<const btConvexShape*>(b->getCollisionShape());
        const btVector3 guess = b->getWorldTransform().getOrigin() - a->getWorldTransform().getOrigin();
        // The test sees the shapes' cores; their margins (all of a sphere, the rounding of a box
        // or hull) are the rest of the way.
        btGjkEpaSolver2::sResults found;
        const bool apart =
            btGjkEpaSolver2::Distance(shapeA, a->getWorldTransform(), shapeB, b->getWorldTransform(), guess, found);
        const bool overlap = apart ? found.distance < shapeA->getMargin() + shapeB->getMargin()
                                   : found.status == btGjkEpaSolver2::sResults::Penetrating;
        if (overlap) {
            addOverlap(b, result);
        }
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(m_manifold); }

private:
    static constexpr btScalar kOverlapDepth = 0.01f;

    static void addOverlap(const btCollisionObjectWrapper* b, btManifoldResult* result) {
        result->addContactPoint(btVector3(0, 1, 0), b->getWorldTransform().getOrigin(), -kOverlapDepth);
    }

    // A corner of the hull inside the box's core: the two overlap for sure, and the search
    // below would only say so at more cost. A character standing in a zone is found this way.
    static bool hullCornerInBox(const btCollisionObjectWrapper* hullSide, const btCollisionObjectWrapper* boxSide) {
        const int hullType = hullSide->getCollisionShape()->getShapeType();
        if ((hullType != CONVEX_HULL_SHAPE_PROXYTYPE && hullType != QuickHullShape::kShapeType) ||
            boxSide->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            return false;
        }
        const auto* hull = static_cast<const btConvexHullShape*>(hullSide->getCollisionShape());
        const btVector3 half = static_cast<const btBoxShape*>(boxSide->getCollisionShape())->getHalfExtentsWithoutMargin();
        const btTransform toBox = boxSide->getWorldTransform().inverseTimes(hullSide->getWorldTransform());
        if (hullType == QuickHullShape::kShapeType) {
            return static_cast<const QuickHullShape*>(hull)->anyPointInBox(toBox, half);
        }
        const btVector3& scaling = hull->getLocalScalingNV();
        const btVector3* points = hull->getUnscaledPoints();
        for (int i = 0; i < hull->getNumPoints(); ++i) {
            const btVector3 p = toBox(points[i] * scaling);
            if (std::abs(p.x()) < half.x() && std::abs(p.y()) < half.y() && std::abs(p.z()) < half.z()) {
                return true;
            }
        }
        return false;
    }

    btPersistentManifold* m_manifold;
};

// Bullet's pool hands out blocks the size of its own largest algorithm.
static_assert(sizeof(ZoneAlgorithm) <= sizeof(btConvexConvexAlgorithm));

// Convex pairs as Bullet makes them, except that a pair with a trigger zone on either side goes
// through the overlap test.
class ConvexPairs final : public btConvexConvexAlgorithm::CreateFunc {
public:
    explicit ConvexPairs(btConvexPenetrationDepthSolver* depth) : CreateFunc(depth) {}

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        if (isZone(a) || isZone(b)) {
            void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ZoneAlgorithm));
            return new (memory) ZoneAlgorithm(ci, a, b);
        }
        return CreateFunc::CreateCollisionAlgorithm(ci, a, b);
    }
};

class BulletParts {
public:
    BulletParts(PhysicsWorld& owner, const PhysicsWorld::Settings& settings)
        : dispatcher(&config), filter(owner, &BulletParts::wanted) {
        // Balls and feet on floors and boards: a closed-form test instead of the general one.
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        // Characters (compounds) against single shapes and each other: Bullet's walks, each box
        // made once.
        compoundWalks.registerWith(dispatcher);
        for (const int zone : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}) {
            for (const int hull : {static_cast<int>(CONVEX_HULL_SHAPE_PROXYTYPE), QuickHullShape::kShapeType}) {
                dispatcher.registerCollisionCreateFunc(zone, hull, &convexPairs);
                dispatcher.registerCollisionCreateFunc(hull, zone, &convexPairs);
            }
        }
        world = std::make_unique<SteppedWorld>(&dispatcher, &broadphase, &solver, &config, owner,
                                               &PhysicsWorld::combineMaterials);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world->setGravity(btVector3(0, 0, 0)); // gravity is ours
        world->setForceUpdateAllAabbs(false); // static things update their box when moved
        btContactSolverInfo& info = world->getSolverInfo();
        info.m_numIterations = settings.solverIterations;
        info.m_restitutionVelocityThreshold = settings.bounceThreshold;
        // Always correct penetration by split impulse, so resting on a floor never adds a bounce.
        info.m_splitImpulse = 1;
        info.m_splitImpulsePenetrationThreshold = 0.0f;
    }

    static bool wanted(const PhysicsWorld& w, const ObjectTag& a, const ObjectTag& b) { return w.pairWanted(a, b); }

    // Bullet's pools hold 4096 contact manifolds and pair algorithms (3.6 MB); a match has a few
    // dozen pairs at most. Past the pool Bullet takes each from the heap, so play is the same.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    btDefaultCollisionConfiguration config{poolSizes()};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btGjkEpaPenetrationDepthSolver depth;
    ConvexPairs convexPairs{&depth};
    CompoundWalks compoundWalks;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    std::unique_ptr<SteppedWorld> world;
};

} // namespace detail

using detail::ObjectTag;

namespace {

const ObjectTag* tagOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

bool isTriggerTag(const ObjectTag& t) { return t.satellite && t.satellite->isTrigger(); }

// Velocity of the body's material at a world point, as the solver is about to see it.
glm::vec3 velocityAt(const ObjectTag& tag, const btVector3& point) {
    const btRigidBody* rb = tag.body->bulletBody();
    if (tag.body->kind() == BodyKind::Static) {
        return glm::vec3(0.0f);
    }
    return toGlm(rb->getVelocityInLocalPoint(point - rb->getCenterOfMassPosition()));
}

} // namespace

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Settings{}) {}

PhysicsWorld::PhysicsWorld(const Settings& settings)
    : m_settings(settings), m_bt(std::make_unique<detail::BulletParts>(*this, settings)) {}

PhysicsWorld::~PhysicsWorld() {
    for (const auto& body : m_bodies) {
        body->removeFromWorld();
    }
}

btDynamicsWorld& PhysicsWorld::bulletWorld() { return *m_bt->world; }

void PhysicsWorld::setLayers(const LayerMatrix& layers) {
    m_layers = layers;
    ++m_layersVersion;
    for (const auto& body : m_bodies) {
        body->m_worldDirty = true;
    }
}

PhysicsBody* PhysicsWorld::createBody(BodyKind kind, const glm::vec3& position, const glm::quat& rotation,
                                      void* userData) {
    m_bodies.push_back(std::make_unique<PhysicsBody>(PhysicsBody::Key{}, *this, kind, position, rotation, userData));
    return m_bodies.back().get();
}

void PhysicsWorld::destroyBody(PhysicsBody* body) {
    const auto it = std::find_if(m_bodies.begin(), m_bodies.end(),
                                 [body](const std::unique_ptr<PhysicsBody>& b) { return b.get() == body; });
    if (it == m_bodies.end()) {
        return;
    }
    body->removeFromWorld();
    body->m_removed = true;
    for (const auto& s : body->m_shapes) {
        s->m_removed = true;
        forgetShape(s.get());
    }
    m_deadBodies.push_back(std::move(*it));
    m_bodies.erase(it);
}

void PhysicsWorld::addObject(btCollisionObject* object, bool rigid, int layer) {
    const int group = static_cast<int>(1u << static_cast<unsigned>(std::clamp(layer, 0, 31)));
    const int mask = static_cast<int>(m_layers.mask(layer));
    if (rigid) {
        m_bt->world->addRigidBody(static_cast<btRigidBody*>(object), group, mask);
    } else {
        m_bt->world->addCollisionObject(object, group, mask);
    }
}

void PhysicsWorld::removeObject(btCollisionObject* object, bool rigid) {
    if (rigid) {
        m_bt->world->removeRigidBody(static_cast<btRigidBody*>(object));
    } else {
        m_bt->world->removeCollisionObject(object);
    }
}

void PhysicsWorld::updateBounds(btCollisionObject* object) { m_bt->world->updateSingleAabb(object); }

void PhysicsWorld::forgetShape(const PhysicsShape* shape) {
    std::erase_if(m_touching, [shape](const TrackedPair& p) { return p.a == shape || p.b == shape; });
}

bool PhysicsWorld::pairWanted(const ObjectTag& a, const ObjectTag& b) const {
    if (a.body == b.body) {
        return false;
    }
    const bool triggerA = isTriggerTag(a);
    const bool triggerB = isTriggerTag(b);
    if (triggerA && triggerB) {
        return false;
    }
    const BodyKind ka = a.body->kind();
    const BodyKind kb = b.body->kind();
    if (triggerA || triggerB) {
        // A trigger reports bodies with a rigid body on either side.
        return ka != BodyKind::Static || kb != BodyKind::Static;
    }
    if (!a.satellite && !a.hasSolid) {
        return false;
    }
    if (!b.satellite && !b.hasSolid) {
        return false;
    }
    return ka == BodyKind::Dynamic || kb == BodyKind::Dynamic;
}

void PhysicsWorld::flushAll() {
    for (const auto& body : m_bodies) {
        body->flush();
    }
}

PhysicsShape* PhysicsWorld::shapeAt(const btCollisionObject* object, int index) const {
    const ObjectTag* tag = tagOf(object);
    if (!tag) {
        return nullptr;
    }
    if (tag->satellite) {
        return tag->satellite;
    }
    return tag->body->shapeForChild(index);
}

void PhysicsWorld::combineMaterials() {
    btDispatcher* dispatcher = m_bt->world->getDispatcher();
    const float dt = m_bt->world->getSolverInfo().m_timeStep;
    const float stick2 = m_settings.stickSpeed * m_settings.stickSpeed;
    for (int i = 0, count = dispatcher->getNumManifolds(); i < count; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        // Trigger overlaps never reach the solver: their points need no material.
        if (m->getNumContacts() == 0 || !m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) {
            continue;
        }
        const ObjectTag* ta = tagOf(m->getBody0());
        const ObjectTag* tb = tagOf(m->getBody1());
        if (!ta || !tb) {
            continue;
        }
        for (int p = 0; p < m->getNumContacts(); ++p) {
            btManifoldPoint& pt = m->getContactPoint(p);
            const PhysicsShape* sa = shapeAt(m->getBody0(), pt.m_index0);
            const PhysicsShape* sb = shapeAt(m->getBody1(), pt.m_index1);
            if (!sa || !sb) {
                continue;
            }
            const PhysicMaterial& ma = sa->material();
            const PhysicMaterial& mb = sb->material();
            // One friction coefficient per point: static while the surfaces (nearly) stick,
            // dynamic while they slide, each the average of the two colliders.
            // Sliding or sticking is judged from the motion the last step left, before this
            // step's pushes, as a resting body is held by static friction until it breaks loose.
            const glm::vec3 n = toGlm(pt.m_normalWorldOnB);
            const glm::vec3 before =
                ta->body->velocityBeforeStepAt(toGlm(pt.getPositionWorldOnA())) -
                tb->body->velocityBeforeStepAt(toGlm(pt.getPositionWorldOnB()));
            const glm::vec3 tangential = before - n * glm::dot(before, n);
            const bool sliding = glm::dot(tangential, tangential) > stick2;
            pt.m_combinedFriction = sliding ? 0.5f * (ma.dynamicFriction + mb.dynamicFriction)
                                            : 0.5f * (ma.staticFriction + mb.staticFriction);
            pt.m_combinedRestitution = 0.5f * (ma.bounciness + mb.bounciness);
            pt.m_combinedRollingFriction = 0.0f;
            pt.m_combinedSpinningFriction = 0.0f;
            // A fast approach that closes a small gap within this step bounces with the full
            // approach speed; Bullet would take the gap off the rebound.
            if (pt.m_distance1 > 0.0f && pt.m_combinedRestitution > 0.0f) {
                const glm::vec3 now = velocityAt(*ta, pt.getPositionWorldOnA()) - velocityAt(*tb, pt.getPositionWorldOnB());
                const float approach = -glm::dot(now, n);
                if (approach > m_settings.bounceThreshold && approach * dt >= pt.m_distance1) {
                    pt.m_distance1 = 0.0f;
                }
            }
        }
    }
}

void PhysicsWorld::step(float dt) {
    m_events.clear();
    m_points.clear();
    flushAll();
    m_deadShapes.clear();
    m_deadBodies.clear();
    if (!(dt > 0.0f)) {
        return;
    }
    for (const auto& body : m_bodies) {
        body->beginStep(dt, m_settings.gravity);
    }
    // One step of exactly dt: no sub-steps, no interpolation.
    m_bt->world->stepSimulation(dt, 0, dt);
    for (const auto& body : m_bodies) {
        body->endStep();
    }
    ++m_stepCount;
    gatherContacts();
    emitEvents();
}

void PhysicsWorld::gatherContacts() {
    m_gathered.clear();
    btDispatcher* dispatcher = m_bt->world->getDispatcher();
    const float offset = m_settings.contactOffset;
    for (int i = 0, count = dispatcher->getNumManifolds(); i < count; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const ObjectTag* t0 = tagOf(o0);
        const ObjectTag* t1 = tagOf(o1);
        if (!t0 || !t1) {
            continue;
        }
        const bool trigger = isTriggerTag(*t0) || isTriggerTag(*t1);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Where the points are now, after the bodies moved in this step.
            const btVector3 onA = o0->getWorldTransform() * pt.m_localPointA;
            const btVector3 onB = o1->getWorldTransform() * pt.m_localPointB;
            const btVector3 normal = pt.m_normalWorldOnB; // from body1 towards body0
            const float separation = (onA - onB).dot(normal);
            // Touching in this step: pushed apart by the solver, or still close after it. Triggers
            // go by the overlap found when the step began.
            const bool touching =
                trigger ? pt.getDistance() < 0.0f : (pt.getAppliedImpulse() > 0.0f || separation < offset);
            if (!touching) {
                continue;
            }
            PhysicsShape* s0 = shapeAt(o0, pt.m_index0);
            PhysicsShape* s1 = shapeAt(o1, pt.m_index1);
            if (!s0 || !s1 || s0 == s1) {
                continue;
            }
            Gathered g;
            g.flip = s0->id() > s1->id();
            g.a = g.flip ? s1 : s0;
            g.b = g.flip ? s0 : s1;
            g.key = {g.a->id(), g.b->id()};
            g.trigger = trigger;
            g.point.point = toGlm((onA + onB) * 0.5f);
            g.point.normal = g.flip ? -toGlm(normal) : toGlm(normal);
            g.point.separation = separation;
            g.order = static_cast<std::uint32_t>(m_gathered.size());
            m_gathered.push_back(g);
        }
    }
    // Sorted by pair, in gathering order within a pair; the points stay where they are.
    m_sorted.resize(m_gathered.size());
    for (std::size_t i = 0; i < m_sorted.size(); ++i) {
        m_sorted[i] = &m_gathered[i];
    }
    std::sort(m_sorted.begin(), m_sorted.end(), [](const Gathered* x, const Gathered* y) {
        return x->key != y->key ? x->key < y->key : x->order < y->order;
    });
}

void PhysicsWorld::emitEvents() {
    m_nowTouching.clear();
    std::size_t gi = 0;
    std::size_t pi = 0;
    const auto relativeVelocity = [](const PhysicsShape* a, const PhysicsShape* b) {
        return b->body().stepVelocity() - a->body().stepVelocity();
    };
    const auto endPair = [&](const TrackedPair& p) {
        ContactEvent e;
        e.phase = ContactPhase::End;
        e.trigger = p.trigger;
        e.a = p.a;
        e.b = p.b;
        e.relativeVelocity = relativeVelocity(p.a, p.b);
        e.firstPoint = static_cast<std::uint32_t>(m_points.size());
        m_events.push_back(e);
    };
    while (gi < m_sorted.size()) {
        const Gathered& first = *m_sorted[gi];
        // Pairs that stopped touching and sort before this one.
        while (pi < m_touching.size() && m_touching[pi].key < first.key) {
            endPair(m_touching[pi++]);
        }
        const bool wasTouching = pi < m_touching.size() && m_touching[pi].key == first.key;
        if (wasTouching) {
            ++pi;
        }
        ContactEvent e;
        e.phase = wasTouching ? ContactPhase::Stay : ContactPhase::Begin;
        e.trigger = first.trigger;
        e.a = first.a;
        e.b = first.b;
        e.relativeVelocity = relativeVelocity(first.a, first.b);
        e.firstPoint = static_cast<std::uint32_t>(m_points.size());
        for (; gi < m_sorted.size() && m_sorted[gi]->key == first.key; ++gi) {
            m_points.push_back(m_sorted[gi]->point);
        }
        e.pointCount = static_cast<std::uint32_t>(m_points.size()) - e.firstPoint;
        m_events.push_back(e);
        m_nowTouching.push_back({first.key, first.a, first.b, first.trigger});
    }
    while (pi < m_touching.size()) {
        endPair(m_touching[pi++]);
    }
    std::swap(m_touching, m_nowTouching);
}

std::vector<PhysicsShape*> PhysicsWorld::overlapAabb(const Aabb& box, std::uint32_t layerMask, bool includeTriggers) {
    flushAll();
    struct Collect final : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } collect;
    m_bt->broadphase.aabbTest(toBt(box.min), toBt(box.max), collect);
    std::vector<PhysicsShape*> result;
    const auto consider = [&](PhysicsShape* s) {
        const PhysicsBody& b = s->body();
        const bool onLayer = ((layerMask >> std::clamp(b.layer(), 0, 31)) & 1u) != 0;
        if (onLayer && (includeTriggers || !s->isTrigger()) && s->worldBounds().intersects(box)) {
            result.push_back(s);
        }
    };
    for (const btCollisionObject* o : collect.found) {
        const ObjectTag* tag = tagOf(o);
        if (!tag) {
            continue;
        }
        if (tag->satellite) {
            consider(tag->satellite);
            continue;
        }
        for (const auto& s : tag->body->shapes()) {
            if (!s->needsOwnObject()) {
                consider(s.get());
            }
        }
    }
    std::sort(result.begin(), result.end(), [](const PhysicsShape* x, const PhysicsShape* y) { return x->id() < y->id(); });
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask) {
    flushAll();
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) {
        return false;
    }
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction / len * maxDistance);
    struct Closest final : btCollisionWorld::ClosestRayResultCallback {
        Closest(const btVector3& a, const btVector3& b, std::uint32_t m) : ClosestRayResultCallback(a, b), layers(m) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layers) != 0 &&
                   o->hasContactResponse();
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
        std::uint32_t layers;
        int child = -1;
    } cb(from, to, layerMask);
    m_bt->world->rayTest(from, to, cb);
    if (!cb.hasHit()) {
        return false;
    }
    hit.shape = shapeAt(cb.m_collisionObject, cb.child);
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = toGlm(cb.m_hitNormalWorld.normalized());
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit.shape != nullptr;
}

} // namespace engine
