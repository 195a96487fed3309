// One physics step of a match, with the game's own bodies: the game boots headless, a four-AI
// match starts on the real pitch (its boards, bevels, goal frames and stands), and from then on
// the benchmark drives the four characters and the ball itself (drive at the ball or spin, kick
// a slow ball), so bodies keep moving and colliding while nothing but physics runs.
//
// Three runs over the same bodies and the same pushes:
//   BareBullet     - a plain Bullet world built from the game's bodies (the same shapes, masses,
//                    frictions, bounces, layers and sphere-box test; Bullet's damping standing
//                    in for our drag);
//   PhysicsWorld   - our world alone: drag, spin limit, averaged materials, contact pairing;
//   PhysicsSystem  - the full engine step: components in, world step, transforms out and the
//                    game's own contact handlers (characters, ball, boards, goals).
// The figure that matters is PhysicsSystem against BareBullet (goal: at most 1.1x). Wall time is
// noisy on a shared machine; for an A/B run it under callgrind, one case at a time
// (--benchmark_filter) with --toggle-collect='*stepOnce*'.
#include "scripted/MatchSimulator.h"
#include "app/AppReset.h"
#include "app/GameBoot.h"
#include "match/GameController.h"
#include "physics/BaseCharacter.h"
#include "physics/PhysicsBall.h"

#include "engine/core/Application.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

using namespace engine;

namespace {

// Seconds per step, the same for all three runs, since their times are compared step for step: 50
// steps make one simulated second.
constexpr float kDt = 0.02f;
constexpr int kTenors = 4;

glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// The same pushes for every run: drive at the ball for a while, then spin; kick the ball when slow.
class Pushes {
public:
    // What one character does in one step: either the acceleration or the spin is applied,
    // depending on drive. Both leave mass out; spin is the signed change of angular velocity about
    // y.
    struct Tenor {
        bool drive = false;
        glm::vec3 acceleration{0.0f};
        float spin = 0.0f;
    };
    // Positions come through a callable so that Bullet bodies and the game's rigidbodies share
    // these rules. The results stay in tenors and kick until the next call, so a scene must call
    // this before it applies any push.
    template <class GetPos>
    void next(int step, GetPos position, const glm::vec3& ballPos, float ballSpeed) {
        for (int i = 0; i < kTenors; ++i) {
            Tenor& t = tenors[static_cast<std::size_t>(i)];
            // Each character runs 17 steps ahead of the one before, so they don't all switch
            // together. At step 50 the values are 50, 67, 84 and 11: the first and last drive, the
            // middle two spin.
            t.drive = ((step + 17 * i) % 90) < 60;
            const glm::vec3 d = ballPos - position(i);
            const float len = std::sqrt(d.x * d.x + d.z * d.z);
            // Only the horizontal direction counts, scaled to a length of 40. A character right
            // above or below the ball has no direction, and the threshold avoids dividing by a
            // length near zero.
            t.acceleration = len > 1e-3f ? glm::vec3(d.x / len, 0.0f, d.z / len) * 40.0f : glm::vec3(0.0f);
            t.spin = (i % 2 == 0) ? 1.0f : -1.0f;
        }
        kick = glm::vec3(0.0f);
        if (ballSpeed < 2.0f) {
            // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on
            // every platform. It advances only when a kick is due.
            m_seed = m_seed * 1664525u + 1013904223u;
            // The shift leaves 24 bits, which a float holds exactly, and the division maps them to
            // 0 up to but not including 1 turn. A shifted value of 8388608 gives 0.5, or half a
            // turn, and a kick along -x.
            const float a = static_cast<float>(m_seed >> 8) / 16777216.0f * 6.2831853f;
            kick = glm::vec3(std::cos(a), 0.0f, std::sin(a)) * 300.0f;
        }
    }
    std::array<Tenor, kTenors> tenors{};
    glm::vec3 kick{0.0f};

private:
    // Every run makes its own Pushes and so starts from the same seed.
    std::uint32_t m_seed = 12345u;
};

bool escaped(const glm::vec3& p) { return p.y < -3.0f || std::abs(p.x) > 16.0f || std::abs(p.z) > 11.0f; }

// ---- The game, booted to a running match ----

class BootedMatch {
public:
    // The data path and headless mode are set before the engine exists, and the simulator is armed
    // only after the boot. The folder has a fixed name and is wiped here and in the destructor, so
    // only one BootedMatch may live at a time.
    BootedMatch() : m_data(std::filesystem::temp_directory_path() / "bumpball-bench-physics") {
        std::filesystem::remove_all(m_data);
        std::filesystem::create_directories(m_data);
        app::setPersistentDataPath(m_data);
        log::setEchoToStderr(false);
        Application::setHeadless(true);
        resetAppForNewRun();
        Engine::Config config;
        config.assetsRoot = BUMPBALL_ASSETS_DIR;
        config.headless = true;
        m_engine = std::make_unique<Engine>(config);
        bootGame();
        SimulationOptions options;
        // These limits put the end of the match, by score or by clock, far beyond the frames run
        // here.
        options.goalLimit = 100;
        options.maxMatchSeconds = 1.0e6;
        MatchSimulator::arm(options, m_out);
        // Waits at most 3600 frames. If the match never starts the loop just ends, and callers
        // learn of missing bodies from ok().
        for (int i = 0; i < 60 * 60 && !GameController::ingameRunning(); ++i) {
            m_engine->runFrame();
        }
        for (int i = 0; i < 120; ++i) { // past the kick-off
            m_engine->runFrame();
        }
        for (BaseCharacter* c : findObjectsOfType<BaseCharacter>()) {
            // Takes the first four characters that have a Rigidbody. Their order here sets the
            // index that the pushes, start positions and Bullet copies use for the same character.
            if (auto* rb = c->gameObject().getComponent<Rigidbody>(); rb && tenors.size() < kTenors) {
                tenors.push_back(rb);
            }
        }
        ball = PhysicsBall::InstanceBody();
        system = m_engine->system<PhysicsSystem>();
    }
    ~BootedMatch() {
        // The engine goes first, while the data folder still exists and before the app state is
        // reset; left to the member destructors, it would go after both.
        m_engine.reset();
        resetAppForNewRun();
        std::filesystem::remove_all(m_data);
        log::setEchoToStderr(true);
    }
    BootedMatch(const BootedMatch&) = delete;
    BootedMatch& operator=(const BootedMatch&) = delete;

    bool ok() const { return tenors.size() == kTenors && ball != nullptr && system != nullptr; }
    PhysicsWorld& world() const { return system->world(); }

    // These pointers don't own anything: the bodies belong to the engine and are gone once
    // m_engine is reset.
    std::vector<Rigidbody*> tenors;
    Rigidbody* ball = nullptr;
    PhysicsSystem* system = nullptr;

private:
    std::filesystem::path m_data;
    std::ostringstream m_out;
    std::unique_ptr<Engine> m_engine;
};

// ---- Bare Bullet from the game's bodies ----

// Layers as the game sets them, and, as Bullet's own default filter groups would, no pairs
// between two things that never move.
struct LayerAndStaticFilter final : btOverlapFilterCallback {
    // A filter callback replaces Bullet's own group and mask test, so that test is repeated here,
    // and both sides must accept. With group 4, mask 1 against group 1, mask 2 the second side
    // refuses, as 4 & 2 is 0, and the pair is dropped.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
    }
};

// Member order matters: the filter, the configuration and the create functions are handed out by
// pointer, so they stand before the dispatcher and world that use them and are destroyed after
// them.
struct BareScene {
    LayerAndStaticFilter filter;
    btDefaultCollisionConfiguration config;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::array<btRigidBody*, kTenors> tenors{};
    btRigidBody* ball = nullptr;
    std::array<btTransform, kTenors> tenorStarts{};
    btTransform ballStart;

    // The shapes stay the game's: they live as long as `game` does.
    explicit BareScene(const BootedMatch& game) {
        // The algorithm expects the sphere first; the swapped variant serves pairs that arrive
        // with the box first.
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(toBt(game.world().gravity()));
        btCollisionWorld& source = game.world().bulletWorld();
        for (int i = 0; i < source.getNumCollisionObjects(); ++i) {
            copy(*source.getCollisionObjectArray()[i], game);
        }
    }

    void copy(const btCollisionObject& from, const BootedMatch& game) {
        // An object that is not in the broadphase has no proxy, and gets Bullet's default group
        // and a mask that accepts everything.
        const btBroadphaseProxy* proxy = from.getBroadphaseHandle();
        const int group = proxy ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
        const int mask = proxy ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
        const btRigidBody* rb = btRigidBody::upcast(&from);
        if (rb == nullptr) { // triggers
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(const_cast<btCollisionShape*>(from.getCollisionShape()));
            object->setWorldTransform(from.getWorldTransform());
            object->setCollisionFlags(from.getCollisionFlags());
            world.addCollisionObject(object.get(), group, mask);
            objects.push_back(std::move(object));
            return;
        }
        // Bullet marks an immovable body with an inverse mass of 0, which must not be inverted;
        // passing mass 0 makes the copy immovable too. An inverse mass of 0.25 gives 4.
        const float mass = rb->getInvMass() > 0.0f ? 1.0f / rb->getInvMass() : 0.0f;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, const_cast<btCollisionShape*>(rb->getCollisionShape()),
                                                      rb->getLocalInertia());
        // With no motion state given, the body takes its starting place from this field.
        info.m_startWorldTransform = rb->getWorldTransform();
        info.m_friction = rb->getFriction();
        info.m_restitution = rb->getRestitution();
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(rb->getCollisionFlags());
        body->setAngularFactor(rb->getAngularFactor());
        // Without this, bodies that come to rest could fall asleep and make later steps cheaper.
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setCcdMotionThreshold(rb->getCcdMotionThreshold());
        body->setCcdSweptSphereRadius(rb->getCcdSweptSphereRadius());
        for (int i = 0; i < kTenors; ++i) {
            // Comparing addresses finds which game body this copy stands for, so slot i means the
            // same character in both scenes.
            if (game.tenors[static_cast<std::size_t>(i)]->body()->bulletBody() == rb) {
                // Bullet scales velocity by (1 - damping) to the power of the step time: 0.94 to
                // the power 0.02 keeps about 99.88% of the speed per step.
                body->setDamping(0.06f, 0.01f);
                tenors[static_cast<std::size_t>(i)] = body.get();
                tenorStarts[static_cast<std::size_t>(i)] = rb->getWorldTransform();
            }
        }
        if (game.ball->body()->bulletBody() == rb) {
            body->setDamping(0.022f, 0.007f);
            ball = body.get();
            ballStart = rb->getWorldTransform();
        }
        world.addRigidBody(body.get(), group, mask);
        objects.push_back(std::move(body));
    }

    bool ok() const {
        for (const btRigidBody* t : tenors) {
            if (t == nullptr) return false;
        }
        return ball != nullptr;
    }

    // The world holds plain pointers, and objects is destroyed before it, so everything must be
    // taken out here or the world's destructor would touch freed bodies.
    ~BareScene() {
        for (auto& o : objects) {
            if (auto* rb = btRigidBody::upcast(o.get())) {
                world.removeRigidBody(rb);
            } else {
                world.removeCollisionObject(o.get());
            }
        }
    }
    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;

    static void resetBody(btRigidBody* b, const btTransform& at) {
        b->setCenterOfMassTransform(at);
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
    }

    // Kept out of line so that the function exists under its own name, which the callgrind toggle
    // pattern matches.
    __attribute__((noinline)) void stepOnceBare(int n, Pushes& p) {
        p.next(n, [this](int i) { return toGlm(tenors[static_cast<std::size_t>(i)]->getCenterOfMassPosition()); },
               toGlm(ball->getCenterOfMassPosition()), ball->getLinearVelocity().length());
        for (int i = 0; i < kTenors; ++i) {
            btRigidBody* t = tenors[static_cast<std::size_t>(i)];
            const Pushes::Tenor& push = p.tenors[static_cast<std::size_t>(i)];
            if (push.drive) {
                t->setAngularVelocity(btVector3(0, 0, 0));
                // Bullet wants a force, so the acceleration is multiplied by the mass, 1 / inverse
                // mass: 40 on a mass of 2 becomes 80.
                t->applyCentralForce(toBt(push.acceleration) * (1.0f / t->getInvMass()));
            } else {
                t->setAngularVelocity(t->getAngularVelocity() + btVector3(0, push.spin, 0));
            }
            if (escaped(toGlm(t->getCenterOfMassPosition()))) {
                resetBody(t, tenorStarts[static_cast<std::size_t>(i)]);
            }
        }
        ball->applyCentralImpulse(toBt(p.kick));
        if (escaped(toGlm(ball->getCenterOfMassPosition()))) {
            resetBody(ball, ballStart);
        }
        // With zero substeps allowed, Bullet advances once by exactly the time passed in, instead
        // of collecting time and splitting it into fixed steps.
        world.stepSimulation(kDt, 0, kDt);
    }
    void step(int n, Pushes& p) { stepOnceBare(n, p); }
    btDispatcher* dispatcherOf() { return world.getDispatcher(); }
};

// ---- The game's bodies through our world or the whole engine step ----

template <bool WholeSystem>
struct GameScene {
    explicit GameScene(BootedMatch& booted) : game(booted) {
        for (std::size_t i = 0; i < kTenors; ++i) {
            starts[i] = game.tenors[i]->position();
        }
        ballStart = game.ball->position();
    }
    BootedMatch& game;
    std::array<glm::vec3, kTenors> starts{};
    glm::vec3 ballStart{0.0f};

    bool ok() const { return game.ok(); }

    __attribute__((noinline)) void stepOnceGame(int n, Pushes& p) {
        p.next(n, [this](int i) { return game.tenors[static_cast<std::size_t>(i)]->position(); }, game.ball->position(),
               glm::length(game.ball->velocity()));
        for (std::size_t i = 0; i < kTenors; ++i) {
            Rigidbody* t = game.tenors[i];
            const Pushes::Tenor& push = p.tenors[i];
            if (push.drive) {
                t->setMaxAngularVelocity(0.0f);
                // Adding the opposite of the current angular velocity stops the spin, as the bare
                // scene does by setting it to zero.
                t->addTorque(-t->angularVelocity(), ForceMode::VelocityChange);
                // Acceleration mode takes mass into account by itself, so there is no
                // multiplication as in the bare scene.
                t->addForce(push.acceleration, ForceMode::Acceleration);
            } else {
                t->setMaxAngularVelocity(3.5f);
                t->addTorque({0.0f, push.spin, 0.0f}, ForceMode::VelocityChange);
            }
            if (escaped(t->position())) {
                t->transform().setPosition(starts[i]);
                t->setVelocity(glm::vec3(0.0f));
            }
        }
        game.ball->addForce(p.kick, ForceMode::Impulse);
        if (escaped(game.ball->position())) {
            game.ball->transform().setPosition(ballStart);
            game.ball->setVelocity(glm::vec3(0.0f));
        }
        // Chosen at compile time, so the two runs differ in this call alone and no test is made
        // while timing.
        if constexpr (WholeSystem) {
            game.system->onPhysicsStep(kDt);
        } else {
            game.world().step(kDt);
        }
    }
    void step(int n, Pushes& p) { stepOnceGame(n, p); }
    btDispatcher* dispatcherOf() { return game.world().bulletWorld().getDispatcher(); }
};

struct Timing {
    double ns = 0.0;
    double manifolds = 0.0;
    std::int64_t steps = 0;
    std::int64_t allSteps = 0; // warm-up included: what a callgrind count divides by
    double perStep() const { return steps ? ns / static_cast<double>(steps) : 0.0; }
};
// Global so that main can print them after the runs. The library may call a benchmark function
// several times to find its iteration count, and the totals add up over those calls.
Timing g_bare, g_world, g_system;

template <class Scene>
void runSteps(benchmark::State& state, Scene& scene, Timing& timing) {
    if (!scene.ok()) {
        state.SkipWithError("the game's match did not come up");
        return;
    }
    Pushes pushes;
    int n = 0;
    // 200 steps are 4 simulated seconds, more than two full rounds of the 90-step drive and spin
    // pattern. They are left out of the time but counted in allSteps.
    for (int i = 0; i < 200; ++i) { // get the bodies moving and touching
        scene.step(n++, pushes);
    }
    timing.allSteps += 200;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scene.step(n++, pushes);
        const auto t1 = std::chrono::steady_clock::now();
        timing.ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
        // Read after the second clock reading, so it doesn't count as step time. Bullet keeps a
        // manifold while two bounding boxes overlap, so pairs that don't quite touch are included.
        timing.manifolds += scene.dispatcherOf()->getNumManifolds();
        ++timing.steps;
        ++timing.allSteps;
    }
    state.counters["us_per_step"] = benchmark::Counter(timing.perStep() / 1000.0);
    state.counters["pairs"] = benchmark::Counter(timing.manifolds / static_cast<double>(timing.steps));
}

void BareBullet(benchmark::State& state) {
    BootedMatch game;
    // Must come before the scene is built, because copying the bodies dereferences the ball and
    // all four characters.
    if (!game.ok()) {
        state.SkipWithError("the game's match did not come up");
        return;
    }
    // Declared after game and so destroyed before it, which keeps the borrowed shapes alive for as
    // long as the copies use them.
    BareScene scene(game);
    runSteps(state, scene, g_bare);
}
void PhysicsWorldStep(benchmark::State& state) {
    BootedMatch game;
    GameScene<false> scene(game);
    runSteps(state, scene, g_world);
}
void PhysicsSystemStep(benchmark::State& state) {
    BootedMatch game;
    GameScene<true> scene(game);
    runSteps(state, scene, g_system);
}

BENCHMARK(BareBullet)->MinTime(1.0);
BENCHMARK(PhysicsWorldStep)->MinTime(1.0);
BENCHMARK(PhysicsSystemStep)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("steps taken (warm-up included): bare %lld, world %lld, full %lld\n",
                static_cast<long long>(g_bare.allSteps), static_cast<long long>(g_world.allSteps),
                static_cast<long long>(g_system.allSteps));
    // A filter may leave cases out, and dividing by a bare time of zero would be meaningless. The
    // world case is not required: if it did not run, its time and ratio print as 0.00.
    if (g_bare.steps > 0 && g_system.steps > 0) {
        const double bare = g_bare.perStep() / 1000.0;
        const double world = g_world.perStep() / 1000.0;
        const double full = g_system.perStep() / 1000.0;
        std::printf("physics step, the game's bodies: bare Bullet %.2f us, our world %.2f us, full engine step %.2f us\n",
                    bare, world, full);
        // With 50 us bare and 54 us full this prints 1.08, which meets the goal.
        std::printf("ratio full/bare %.2f (goal <= 1.1), world/bare %.2f\n", full / bare, world / bare);
    }
    return 0;
}
