// One physics step of a match: four characters (mass 100, a floor ball and a body capsule each),
// the ball (mass 25), the pitch floor, four walls and two goal frames. Characters drive at the
// ball or spin, the ball gets kicked, so bodies keep moving and colliding.
//
// Three runs over the same bodies and the same pushes:
//   BareBullet     - Bullet's own world, stepped once (its damping standing in for our drag);
//   PhysicsWorld   - our world: drag, spin limit, averaged materials, contact pairing;
//   PhysicsSystem  - the full engine step: components in, world step, transforms out and contact
//                    callbacks delivered to a component on every body.
// The figure that matters is PhysicsSystem against BareBullet (goal: at most 1.5x, under 40 us).
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr float kDt = 0.02f;
constexpr int kTenors = 4;

struct Box {
    glm::vec3 center;
    glm::vec3 size;
};

// Floor, walls and goal frames (two posts and a bar at each end).
std::vector<Box> arena() {
    std::vector<Box> boxes{{{0.0f, -0.5f, 0.0f}, {26.0f, 1.0f, 16.0f}},
                           {{0.0f, 1.0f, 7.5f}, {26.0f, 2.0f, 1.0f}},
                           {{0.0f, 1.0f, -7.5f}, {26.0f, 2.0f, 1.0f}},
                           {{12.5f, 1.0f, 5.0f}, {1.0f, 2.0f, 4.0f}},
                           {{12.5f, 1.0f, -5.0f}, {1.0f, 2.0f, 4.0f}},
                           {{-12.5f, 1.0f, 5.0f}, {1.0f, 2.0f, 4.0f}},
                           {{-12.5f, 1.0f, -5.0f}, {1.0f, 2.0f, 4.0f}}};
    for (const float side : {-1.0f, 1.0f}) {
        boxes.push_back({{side * 12.0f, 1.0f, 3.0f}, {0.3f, 2.0f, 0.3f}});
        boxes.push_back({{side * 12.0f, 1.0f, -3.0f}, {0.3f, 2.0f, 0.3f}});
        boxes.push_back({{side * 12.0f, 2.1f, 0.0f}, {0.3f, 0.3f, 6.3f}});
    }
    return boxes;
}

glm::vec3 tenorStart(int i) { return {-6.0f + 4.0f * static_cast<float>(i), 0.0f, (i % 2 == 0) ? 2.0f : -2.0f}; }
const glm::vec3 kBallStart{0.0f, 0.5f, 0.0f};

// The same pushes for every run: drive at the ball for a while, then spin; kick the ball when slow.
class Pushes {
public:
    struct Tenor {
        bool drive = false;
        glm::vec3 acceleration{0.0f};
        float spin = 0.0f;
    };
    template <class GetPos>
    void next(int step, GetPos position, const glm::vec3& ballPos, float ballSpeed) {
        for (int i = 0; i < kTenors; ++i) {
            Tenor& t = tenors[static_cast<std::size_t>(i)];
            t.drive = ((step + 17 * i) % 90) < 60;
            const glm::vec3 d = ballPos - position(i);
            const float len = std::sqrt(d.x * d.x + d.z * d.z);
            t.acceleration = len > 1e-3f ? glm::vec3(d.x / len, 0.0f, d.z / len) * 40.0f : glm::vec3(0.0f);
            t.spin = (i % 2 == 0) ? 1.0f : -1.0f;
        }
        kick = glm::vec3(0.0f);
        if (ballSpeed < 2.0f) {
            m_seed = m_seed * 1664525u + 1013904223u;
            const float a = static_cast<float>(m_seed >> 8) / 16777216.0f * 6.2831853f;
            kick = glm::vec3(std::cos(a), 0.0f, std::sin(a)) * 300.0f;
        }
    }
    std::array<Tenor, kTenors> tenors{};
    glm::vec3 kick{0.0f};

private:
    std::uint32_t m_seed = 12345u;
};

bool escaped(const glm::vec3& p) { return p.y < -3.0f || std::abs(p.x) > 14.0f || std::abs(p.z) > 9.0f; }

// ---- Bare Bullet ----

struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::array<btRigidBody*, kTenors> tenors{};
    btRigidBody* ball = nullptr;

    btRigidBody* add(btCollisionShape* shape, float mass, const glm::vec3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (const Box& b : arena()) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            add(shapes.back().get(), 0.0f, b.center);
        }
        for (int i = 0; i < kTenors; ++i) {
            auto compound = std::make_unique<btCompoundShape>();
            shapes.push_back(std::make_unique<btSphereShape>(0.3f));
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)), shapes.back().get());
            shapes.push_back(std::make_unique<btCapsuleShape>(0.6f, 0.2f));
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.0f, 0)), shapes.back().get());
            btCompoundShape* c = compound.get();
            shapes.push_back(std::move(compound));
            btRigidBody* body = add(c, 100.0f, tenorStart(i));
            body->setAngularFactor(btVector3(0, 1, 0));
            body->setDamping(0.06f, 0.01f);
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setFriction(0.6f);
            tenors[static_cast<std::size_t>(i)] = body;
        }
        shapes.push_back(std::make_unique<btSphereShape>(0.5f));
        ball = add(shapes.back().get(), 25.0f, kBallStart);
        ball->setDamping(0.022f, 0.007f);
        ball->setActivationState(DISABLE_DEACTIVATION);
        ball->setCcdMotionThreshold(0.25f);
        ball->setCcdSweptSphereRadius(0.45f);
        ball->setRestitution(0.6f);
    }

    static glm::vec3 pos(const btRigidBody* b) {
        const btVector3& o = b->getCenterOfMassPosition();
        return {o.x(), o.y(), o.z()};
    }

    void step(int n, Pushes& p) {
        const btVector3& bv = ball->getLinearVelocity();
        p.next(n, [this](int i) { return pos(tenors[static_cast<std::size_t>(i)]); }, pos(ball), bv.length());
        for (int i = 0; i < kTenors; ++i) {
            btRigidBody* t = tenors[static_cast<std::size_t>(i)];
            const Pushes::Tenor& push = p.tenors[static_cast<std::size_t>(i)];
            if (push.drive) {
                t->setAngularVelocity(btVector3(0, 0, 0));
                t->applyCentralForce(btVector3(push.acceleration.x, 0, push.acceleration.z) * 100.0f);
            } else {
                t->setAngularVelocity(t->getAngularVelocity() + btVector3(0, push.spin, 0));
            }
            if (escaped(pos(t))) {
                resetBody(t, tenorStart(i));
            }
        }
        ball->applyCentralImpulse(btVector3(p.kick.x, p.kick.y, p.kick.z));
        if (escaped(pos(ball))) {
            resetBody(ball, kBallStart);
        }
        world.stepSimulation(kDt, 0, kDt);
    }

    static void resetBody(btRigidBody* b, const glm::vec3& at) {
        b->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
    }
};

// ---- Our world ----

PhysicMaterial mat(float dyn, float stat, float bounce) { return PhysicMaterial{dyn, stat, bounce}; }

struct WorldScene {
    PhysicsWorld world;
    std::array<PhysicsBody*, kTenors> tenors{};
    PhysicsBody* ball = nullptr;
    std::size_t contacts = 0;

    WorldScene() {
        for (const Box& b : arena()) {
            PhysicsBody* s = world.createBody(BodyKind::Static, b.center);
            s->addShape(ShapeDesc::box(b.size), mat(0.5f, 0.5f, 0.3f));
        }
        for (int i = 0; i < kTenors; ++i) {
            PhysicsBody* t = world.createBody(BodyKind::Dynamic, tenorStart(i));
            t->setMass(100.0f);
            t->setDrag(3.0f);
            t->setAngularDrag(0.5f);
            t->setMaxAngularVelocity(3.5f);
            t->setAngularFactor({0.0f, 1.0f, 0.0f});
            t->addShape(ShapeDesc::sphere(0.3f, {0.0f, 0.3f, 0.0f}), mat(0.6f, 0.1f, 0.0f));
            t->addShape(ShapeDesc::capsule(0.6f, 1.4f, 1, {0.0f, 1.0f, 0.0f}), mat(0.25f, 0.5f, 0.2f));
            tenors[static_cast<std::size_t>(i)] = t;
        }
        ball = world.createBody(BodyKind::Dynamic, kBallStart);
        ball->setMass(25.0f);
        ball->setDrag(1.1f);
        ball->setAngularDrag(0.35f);
        ball->setMaxAngularVelocity(20.0f);
        ball->addShape(ShapeDesc::sphere(0.5f), mat(0.4f, 0.4f, 0.6f));
    }

    void step(int n, Pushes& p) {
        p.next(n, [this](int i) { return tenors[static_cast<std::size_t>(i)]->position(); }, ball->position(),
               glm::length(ball->velocity()));
        for (int i = 0; i < kTenors; ++i) {
            PhysicsBody* t = tenors[static_cast<std::size_t>(i)];
            const Pushes::Tenor& push = p.tenors[static_cast<std::size_t>(i)];
            if (push.drive) {
                t->setMaxAngularVelocity(0.0f);
                t->addTorque(-t->angularVelocity(), ForceMode::VelocityChange);
                t->addForce(push.acceleration, ForceMode::Acceleration);
            } else {
                t->setMaxAngularVelocity(3.5f);
                t->addTorque({0.0f, push.spin, 0.0f}, ForceMode::VelocityChange);
            }
            if (escaped(t->position())) {
                t->setPose(tenorStart(i), glm::quat(1, 0, 0, 0));
                t->setVelocity(glm::vec3(0.0f));
            }
        }
        ball->addForce(p.kick, ForceMode::Impulse);
        if (escaped(ball->position())) {
            ball->setPose(kBallStart, glm::quat(1, 0, 0, 0));
            ball->setVelocity(glm::vec3(0.0f));
        }
        world.step(kDt);
        contacts += world.contactEvents().size();
    }
};

// ---- Full engine step ----

// Hears every report, as the game's character, ball and bumper components do.
struct Listener : Component {
    int heard = 0;
    void onCollisionEnter(const Collision& c) override { heard += static_cast<int>(c.contacts.size()); }
    void onCollisionStay(const Collision& c) override { heard += static_cast<int>(c.contacts.size()); }
    void onCollisionExit(const Collision&) override { ++heard; }
};

struct SystemScene {
    Engine engine;
    PhysicsSystem* system = nullptr;
    std::array<Rigidbody*, kTenors> tenors{};
    Rigidbody* ball = nullptr;

    static void collider(Collider* c, const PhysicMaterial& m, const glm::vec3& center) {
        c->setMaterial(m);
        c->setCenter(center);
    }

    SystemScene() : engine(Engine::Config{}) {
        for (const Box& b : arena()) {
            GameObject* o = createObject("Wall");
            o->setLayer(8);
            o->transform().setPosition(b.center);
            auto* box = o->addComponent<BoxCollider>();
            box->setSize(b.size);
            box->setMaterial(mat(0.5f, 0.5f, 0.3f));
            o->addComponent<Listener>();
        }
        for (int i = 0; i < kTenors; ++i) {
            GameObject* o = createObject("Tenor");
            o->setLayer(10);
            o->transform().setPosition(tenorStart(i));
            Rigidbody* rb = o->addComponent<Rigidbody>();
            rb->setMass(100.0f);
            rb->setDrag(3.0f);
            rb->setAngularDrag(0.5f);
            rb->setMaxAngularVelocity(3.5f);
            rb->setAngularFactor({0.0f, 1.0f, 0.0f});
            auto* feet = o->addComponent<SphereCollider>();
            feet->setRadius(0.3f);
            collider(feet, mat(0.6f, 0.1f, 0.0f), {0.0f, 0.3f, 0.0f});
            auto* body = o->addComponent<CapsuleCollider>();
            body->setRadius(0.6f);
            body->setHeight(1.4f);
            collider(body, mat(0.25f, 0.5f, 0.2f), {0.0f, 1.0f, 0.0f});
            o->addComponent<Listener>();
            tenors[static_cast<std::size_t>(i)] = rb;
        }
        GameObject* b = createObject("Ball");
        b->setLayer(9);
        b->transform().setPosition(kBallStart);
        ball = b->addComponent<Rigidbody>();
        ball->setMass(25.0f);
        ball->setDrag(1.1f);
        ball->setAngularDrag(0.35f);
        ball->setMaxAngularVelocity(20.0f);
        auto* sphere = b->addComponent<SphereCollider>();
        sphere->setRadius(0.5f);
        sphere->setMaterial(mat(0.4f, 0.4f, 0.6f));
        b->addComponent<Listener>();
        system = engine.system<PhysicsSystem>();
    }

    void step(int n, Pushes& p) {
        p.next(n, [this](int i) { return tenors[static_cast<std::size_t>(i)]->position(); }, ball->position(),
               glm::length(ball->velocity()));
        for (int i = 0; i < kTenors; ++i) {
            Rigidbody* t = tenors[static_cast<std::size_t>(i)];
            const Pushes::Tenor& push = p.tenors[static_cast<std::size_t>(i)];
            if (push.drive) {
                t->setMaxAngularVelocity(0.0f);
                t->addTorque(-t->angularVelocity(), ForceMode::VelocityChange);
                t->addForce(push.acceleration, ForceMode::Acceleration);
            } else {
                t->setMaxAngularVelocity(3.5f);
                t->addTorque({0.0f, push.spin, 0.0f}, ForceMode::VelocityChange);
            }
            if (escaped(t->position())) {
                t->transform().setPosition(tenorStart(i));
                t->setVelocity(glm::vec3(0.0f));
            }
        }
        ball->addForce(p.kick, ForceMode::Impulse);
        if (escaped(ball->position())) {
            ball->transform().setPosition(kBallStart);
            ball->setVelocity(glm::vec3(0.0f));
        }
        system->onPhysicsStep(kDt);
    }
};

struct Timing {
    double ns = 0.0;
    double manifolds = 0.0;
    std::int64_t steps = 0;
    double perStep() const { return steps ? ns / static_cast<double>(steps) : 0.0; }
};
Timing g_bare, g_world, g_system;

btDispatcher* dispatcherOf(BareScene& s) { return s.world.getDispatcher(); }
btDispatcher* dispatcherOf(WorldScene& s) { return s.world.bulletWorld().getDispatcher(); }
btDispatcher* dispatcherOf(SystemScene& s) { return s.system->world().bulletWorld().getDispatcher(); }

template <class Scene>
void runSteps(benchmark::State& state, Timing& timing) {
    Scene scene;
    Pushes pushes;
    int n = 0;
    for (int i = 0; i < 200; ++i) { // get the bodies moving and touching
        scene.step(n++, pushes);
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scene.step(n++, pushes);
        const auto t1 = std::chrono::steady_clock::now();
        timing.ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
        timing.manifolds += dispatcherOf(scene)->getNumManifolds();
        ++timing.steps;
    }
    state.counters["us_per_step"] = benchmark::Counter(timing.perStep() / 1000.0);
    state.counters["pairs"] = benchmark::Counter(timing.manifolds / static_cast<double>(timing.steps));
}

void BareBullet(benchmark::State& state) { runSteps<BareScene>(state, g_bare); }
void PhysicsWorldStep(benchmark::State& state) { runSteps<WorldScene>(state, g_world); }
void PhysicsSystemStep(benchmark::State& state) { runSteps<SystemScene>(state, g_system); }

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
    if (g_bare.steps > 0 && g_system.steps > 0) {
        const double bare = g_bare.perStep() / 1000.0;
        const double world = g_world.perStep() / 1000.0;
        const double full = g_system.perStep() / 1000.0;
        std::printf("physics step: bare Bullet %.2f us, our world %.2f us, full engine step %.2f us\n", bare, world, full);
        std::printf("ratio full/bare %.2f (goal <= 1.5), world/bare %.2f; full step %s 40 us\n", full / bare,
                    world / bare, full < 40.0 ? "under" : "OVER");
    }
    return 0;
}
