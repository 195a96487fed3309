// Characters walked by our compound algorithms collide bit for bit as under Bullet's own: two plain
// Bullet worlds, alike but for the algorithm, play the same shoving match and are compared after
// every step (poses, speeds and every contact point).
#include "engine/physics/CompoundWalks.h"
#include "engine/physics/QuickHullShape.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace engine::detail {
namespace {

constexpr float kDt = 0.02f;

// Gives 32 points: two rings of 16 with radius 0.765, at y 0 and y 1.5. The angle grows by a
// sixteenth of a turn, so i = 4 lies on the z axis.
std::vector<btVector3> bodyHull() {
    std::vector<btVector3> points;
    for (const float y : {0.0f, 1.5f}) { // down to the floor: both children meet it from the first step
        for (int i = 0; i < 16; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 16.0f;
            points.emplace_back(0.765f * std::cos(a), y, 0.765f * std::sin(a));
        }
    }
    return points;
}

// A floor, two boards, four characters (a foot sphere and a body hull) and a ball.
class Rig {
public:
    explicit Rig(bool ours) : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        // Registration is the one difference between the two rigs. It comes before any body is
        // added, so no pair can already hold an algorithm of the stock kind.
        if (ours) {
            walks.registerWith(dispatcher);
        }
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet boxes take half extents: the floor's top is at y 0, and the boards' inner faces
        // are at x -3.5 and 3.5.
        addStatic(std::make_unique<btBoxShape>(btVector3(15, 0.5f, 10)), btVector3(0, -0.5f, 0));
        addStatic(std::make_unique<btBoxShape>(btVector3(0.5f, 1, 10)), btVector3(4, 1, 0));
        addStatic(std::make_unique<btBoxShape>(btVector3(0.5f, 1, 10)), btVector3(-4, 1, 0));
        const std::vector<btVector3> hull = bodyHull();
        // step() relies on the order of adding: bodies 0 to 2 are static, 3 to 6 are the
        // characters and 7 is the ball. The characters start 1.6 apart in x, just more than the
        // hull's width of 1.53.
        for (int i = 0; i < 4; ++i) {
            auto compound = std::make_unique<btCompoundShape>(true, 2);
            shapes.push_back(std::make_unique<btSphereShape>(0.45f));
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.45f, 0)), shapes.back().get());
            shapes.push_back(std::make_unique<QuickHullShape>(hull));
            compound->addChildShape(btTransform::getIdentity(), shapes.back().get());
            addDynamic(std::move(compound), btVector3(-2.4f + 1.6f * static_cast<float>(i), 0.0f, 0.3f * static_cast<float>(i)), 100);
        }
        addDynamic(std::make_unique<btSphereShape>(0.5f), btVector3(0, 0.5f, 2), 25);
    }
    // Members die in reverse order, bodies before the world, so the world must let go of each body
    // while it still exists.
    ~Rig() {
        for (const auto& body : bodies) {
            world.removeRigidBody(body.get());
        }
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // Shoves each character roughly towards the ball. The caller owns the seed, so two rigs given
    // equal seeds and equal poses get the same impulses.
    void step(std::uint32_t& seed) {
        const btVector3 ball = bodies.back()->getCenterOfMassPosition();
        for (std::size_t i = 3; i < 7; ++i) {
            seed = seed * 1664525u + 1013904223u;
            btRigidBody& body = *bodies[i];
            btVector3 toBall = ball - body.getCenterOfMassPosition();
            toBall.setY(0);
            // The top 24 bits fit a float exactly and give [-0.5, 0.5); times 3 that is a turn of
            // up to 1.5 radians either way. An impulse of 25 on mass 100 adds 0.25 m/s.
            const float turn = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
            body.applyCentralImpulse(toBall.normalized().rotate(btVector3(0, 1, 0), turn * 3) * 25);
        }
        // With zero substeps Bullet advances by exactly the time given, in one step, and keeps no
        // remainder or interpolated pose that could blur the comparison.
        world.stepSimulation(kDt, 0, kDt);
    }

    // Declaration order matters: the world is destroyed before the solver, broadphase, dispatcher
    // and config it points to, and the walks outlive the dispatcher they are registered with.
    btDefaultCollisionConfiguration config;
    CompoundWalks walks;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    // Bullet bodies hold plain pointers to their shapes, so the shapes are owned here and,
    // declared first, outlive the bodies.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

private:
    void addStatic(std::unique_ptr<btCollisionShape> shape, const btVector3& at) {
        bodies.push_back(std::make_unique<btRigidBody>(0.0f, nullptr, shape.get()));
        bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        shapes.push_back(std::move(shape));
        world.addRigidBody(bodies.back().get());
    }
    void addDynamic(std::unique_ptr<btCollisionShape> shape, const btVector3& at, float mass) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, shape.get(), inertia));
        bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        // Sleeping is off, so all bodies take part in every step. The angular factor leaves only
        // turns about y, which keeps the characters upright.
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        bodies.back()->setAngularFactor(btVector3(0, 1, 0));
        shapes.push_back(std::move(shape));
        world.addRigidBody(bodies.back().get());
    }
};

// Compares the bits of x, y and z, so 0 and -0 count as different; the unused fourth float is left
// out.
bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(float)) == 0; }

TEST(CompoundPairAlgorithm, CharactersCollideBitForBitAsUnderBulletsOwnWalk) {
    Rig stock(false);
    Rig ours(true);
    std::uint32_t seedStock = 7u;
    std::uint32_t seedOurs = 7u;
    int characterPairsTouched = 0;
    int characterCharacterTouched = 0;
    for (int s = 0; s < 600; ++s) {
        stock.step(seedStock);
        ours.step(seedOurs);
        // A mismatch in a pose or speed ends the test at once, since every later step would differ
        // as a consequence.
        for (std::size_t i = 0; i < stock.bodies.size(); ++i) {
            const btRigidBody& a = *stock.bodies[i];
            const btRigidBody& b = *ours.bodies[i];
            ASSERT_TRUE(sameBits(a.getCenterOfMassPosition(), b.getCenterOfMassPosition())) << "body " << i << " step " << s;
            ASSERT_TRUE(sameBits(a.getLinearVelocity(), b.getLinearVelocity())) << "body " << i << " step " << s;
            ASSERT_TRUE(sameBits(a.getAngularVelocity(), b.getAngularVelocity())) << "body " << i << " step " << s;
        }
        const int manifolds = stock.dispatcher.getNumManifolds();
        ASSERT_EQ(ours.dispatcher.getNumManifolds(), manifolds) << "step " << s;
        for (int m = 0; m < manifolds; ++m) {
            // Manifolds are matched by index, so both dispatchers must hold them in the same
            // order, not just in the same number.
            const btPersistentManifold* x = stock.dispatcher.getManifoldByIndexInternal(m);
            const btPersistentManifold* y = ours.dispatcher.getManifoldByIndexInternal(m);
            ASSERT_EQ(y->getNumContacts(), x->getNumContacts()) << "manifold " << m << " step " << s;
            for (int p = 0; p < x->getNumContacts(); ++p) {
                EXPECT_TRUE(sameBits(x->getContactPoint(p).getPositionWorldOnB(), y->getContactPoint(p).getPositionWorldOnB()));
                // For a compound the index names the child that made the contact, so a swapped
                // foot and hull would show here.
                EXPECT_EQ(x->getContactPoint(p).m_index0, y->getContactPoint(p).m_index0);
                EXPECT_EQ(x->getContactPoint(p).m_index1, y->getContactPoint(p).m_index1);
            }
            const bool characters = x->getBody0()->getCollisionShape()->isCompound() &&
                                    !x->getBody1()->getCollisionShape()->isCompound() && x->getNumContacts() > 0;
            characterPairsTouched += characters ? 1 : 0;
            characterCharacterTouched += x->getBody0()->getCollisionShape()->isCompound() &&
                                                 x->getBody1()->getCollisionShape()->isCompound() &&
                                                 x->getNumContacts() > 0
                                             ? 1
                                             : 0;
        }
    }
    // Without these lower limits the comparison would also pass for a match in which hardly
    // anything touched.
    EXPECT_GT(characterPairsTouched, 600) << "the match does press characters on the floor, the boards and the ball";
    EXPECT_GT(characterCharacterTouched, 100) << "and characters against each other";
}

} // namespace
} // namespace engine::detail
