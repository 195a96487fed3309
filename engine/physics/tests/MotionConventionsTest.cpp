// The motion conventions the game's tuning was made for: per-step drag, the spin limit, force modes.
#include "engine/physics/tests/WorldTestHelpers.h"

#include <ostream>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine::test {
namespace {

// Each test puts a body in a bare physics world, pushes or spins it, steps by kDt and compares the
// resulting motion with a value worked out by hand. Within a step the push joins the velocity
// first, drag then scales the sum, and the spin limit caps what is left. A push lasts for one
// step, so a steady one is added again before every step. The parameterised suites take their
// numbers from small case structs, which PrintTo turns into text for failure messages.
struct TerminalCase {
    float acceleration;
    float drag;
    float expected; // a * max(0, 1 - d*dt) / d
};
// GoogleTest finds this overload through the namespace of TerminalCase, so it has to stay beside
// the struct; without it a failing case is printed as raw bytes.
void PrintTo(const TerminalCase& c, std::ostream* os) { *os << "a " << c.acceleration << ", drag " << c.drag; }

class TerminalSpeed : public WorldTest, public ::testing::WithParamInterface<TerminalCase> {};

// Driving on a frictionless floor: v <- (v + a*dt) * (1 - d*dt) settles at a*(1 - d*dt)/d.
TEST_P(TerminalSpeed, ConvergesToTheDragFixedPoint) {
    // The fixed point solves v = (v + a*dt) * k with k = 1 - d*dt, which gives v = a*k/d. For a =
    // 40 and d = 3, k is 0.94 and v is about 12.53.
    const TerminalCase c = GetParam();
    addFloor(kIce);
    PhysicsBody* body = addCube({0.0f, 0.5f, 0.0f}, 1.0f, 100.0f, kIce);
    body->setDrag(c.drag);
    steps(5); // settle on the floor

    body->addForce({c.acceleration, 0.0f, 0.0f}, ForceMode::Acceleration);
    world.step(kDt);
    // From rest, 40 with drag 3 gives 40 * 0.02 * 0.94 = 0.752. The max holds the factor at 0 for
    // drag 80, where 1 - 1.6 would turn the body round.
    EXPECT_NEAR(body->velocity().x, c.acceleration * kDt * std::max(0.0f, 1.0f - c.drag * kDt), 1e-5f)
        << "the first step's push is added before that step's drag";
    // The slowest case, drag 1.1, keeps 0.978 of its error per step, so 800 steps leave far less
    // than the 1e-3 allowed below.
    for (int i = 0; i < 800; ++i) {
        body->addForce({c.acceleration, 0.0f, 0.0f}, ForceMode::Acceleration);
        world.step(kDt);
    }
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Drags, TerminalSpeed,
                         ::testing::Values(TerminalCase{40.0f, 3.0f, 40.0f * 0.94f / 3.0f}, // moveForce, tenorDrag
                                           TerminalCase{40.0f, 1.1f, 40.0f * 0.978f / 1.1f}, // ball drag
                                           TerminalCase{10.0f, 2.0f, 10.0f * 0.96f / 2.0f},
                                           TerminalCase{40.0f, 50.0f, 0.0f},   // d*dt = 1: stops every step
                                           TerminalCase{40.0f, 80.0f, 0.0f})); // beyond 1: still no reversal

struct SpinCase {
    float limit;
    float angularDrag;
    // Enough steps to reach the limit and stay on it: with limit 7 and drag 0.5 the speed is 6.73
    // after seven steps and capped at the eighth of twelve.
    int steps;
};
void PrintTo(const SpinCase& c, std::ostream* os) { *os << "limit " << c.limit << ", angular drag " << c.angularDrag; }

class SpinLimit : public WorldTest, public ::testing::WithParamInterface<SpinCase> {};

// rotate(): a velocity-change torque of 1 about +y every step, capped by the spin limit.
TEST_P(SpinLimit, VelocityChangeTorqueGrowsByOnePerStepUpToTheLimit) {
    const SpinCase c = GetParam();
    world.setGravity(glm::vec3(0.0f));
    PhysicsBody* body = addBall({0.0f, 0.0f, 0.0f}, 0.5f, 100.0f);
    body->setAngularDrag(c.angularDrag);
    body->setMaxAngularVelocity(c.limit);
    float expected = 0.0f;
    for (int i = 0; i < c.steps; ++i) {
        body->addTorque({0.0f, 1.0f, 0.0f}, ForceMode::VelocityChange);
        world.step(kDt);
        // The cap comes after drag. The other way round, a limit of 7 with drag 0.5 would settle
        // at 7 * 0.99 = 6.93 instead of 7.
        expected = std::min(c.limit, (expected + 1.0f) * (1.0f - c.angularDrag * kDt));
        ASSERT_NEAR(body->angularVelocity().y, expected, 1e-5f) << "step " << i;
        ASSERT_NEAR(body->angularVelocity().x, 0.0f, 1e-6f);
    }
    if (c.limit == 0.0f) {
        EXPECT_LT(angleBetween(body->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 1e-5f)
            << "a limit of 0 cannot turn at all";
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, SpinLimit,
                         ::testing::Values(SpinCase{7.0f, 0.5f, 12}, SpinCase{5.5f, 0.5f, 10},
                                           SpinCase{3.5f, 0.0f, 6}, SpinCase{0.0f, 0.5f, 5}));

TEST_F(WorldTest, SpinLimitOfZeroAlsoHoldsAgainstOffCentreHits) {
    world.setGravity(glm::vec3(0.0f));
    PhysicsBody* body = addCube({0.0f, 0.0f, 0.0f}, 1.0f, 100.0f);
    body->setMaxAngularVelocity(5.5f);
    body->setAngularVelocity({0.0f, 5.0f, 0.0f});
    world.step(kDt);
    body->setMaxAngularVelocity(0.0f); // stunned: may change at any moment
    body->addForceAtPosition({0.0f, 0.0f, 500.0f}, {0.5f, 0.0f, 0.0f}, ForceMode::Impulse);
    // Taken before the steps, so not even the first of them may turn the body: the limit has to
    // stop both the old spin and the fresh lever torque before the rotation is advanced.
    const glm::quat before = body->rotation();
    steps(3);
    EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
    EXPECT_LT(angleBetween(body->rotation(), before), 1e-5f);
    EXPECT_NEAR(body->velocity().z, 5.0f, 1e-4f) << "the linear part still applies";
}

TEST_F(WorldTest, AngularSpeedIsClampedAfterTheStepToo) {
    world.setGravity(glm::vec3(0.0f));
    PhysicsBody* body = addBall({0.0f, 0.0f, 0.0f}, 0.5f, 25.0f);
    body->setMaxAngularVelocity(20.0f);
    body->setAngularDrag(0.0f);
    body->setAngularVelocity({0.0f, 0.0f, 50.0f}); // set directly, above the limit
    world.step(kDt);
    EXPECT_NEAR(glm::length(body->angularVelocity()), 20.0f, 1e-4f);
}

struct ModeCase {
    ForceMode mode;
    float mass;
    float amount;
    // Speed gained along x in one step: amount/mass for Impulse, amount for VelocityChange,
    // amount*dt/mass for Force and amount*dt for Acceleration.
    float expectedDv;
};
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << "mode " << static_cast<int>(c.mode) << ", mass " << c.mass << ", amount " << c.amount;
}

class ForceModes : public WorldTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, ChangeVelocityAsDocumented) {
    const ModeCase c = GetParam();
    world.setGravity(glm::vec3(0.0f));
    PhysicsBody* body = addBall({0.0f, 0.0f, 0.0f}, 0.5f, c.mass);
    body->addForce({c.amount, 0.0f, 0.0f}, c.mode);
    world.step(kDt);
    EXPECT_NEAR(body->velocity().x, c.expectedDv, 1e-5f);
    // No force is added before this second step, so a push that stayed queued would raise the
    // speed again.
    world.step(kDt);
    EXPECT_NEAR(body->velocity().x, c.expectedDv, 1e-5f) << "forces are consumed by one step";
}

// Each mode runs with two masses, so one that wrongly used or skipped the mass fails for at least
// one of them. Force 100 on mass 25 gives 100 * 0.02 / 25 = 0.08; Acceleration 40 gives 0.8 for
// both.
INSTANTIATE_TEST_SUITE_P(
    BallAndTenor, ForceModes,
    ::testing::Values(ModeCase{ForceMode::Impulse, 25.0f, 100.0f, 4.0f},       // J/m
                      ModeCase{ForceMode::Impulse, 100.0f, 100.0f, 1.0f},      // same kick, heavier body
                      ModeCase{ForceMode::VelocityChange, 25.0f, 3.0f, 3.0f},  // mass ignored
                      ModeCase{ForceMode::VelocityChange, 100.0f, 3.0f, 3.0f}, // mass ignored
                      ModeCase{ForceMode::Force, 25.0f, 100.0f, 100.0f * kDt / 25.0f},
                      ModeCase{ForceMode::Force, 100.0f, 100.0f, 100.0f * kDt / 100.0f},
                      ModeCase{ForceMode::Acceleration, 25.0f, 40.0f, 40.0f * kDt},
                      ModeCase{ForceMode::Acceleration, 100.0f, 40.0f, 40.0f * kDt}));

TEST_F(WorldTest, TorquesGoThroughTheInertiaTensor) {
    world.setGravity(glm::vec3(0.0f));
    // Solid ball: I = 2/5 m r^2 = 0.4 * 25 * 0.25 = 2.5.
    PhysicsBody* body = addBall({0.0f, 0.0f, 0.0f}, 0.5f, 25.0f);
    // The three spins below add up, 2.0 + 0.4 + 0.2 = 2.6, and the exact sums hold only while drag
    // takes nothing off.
    body->setAngularDrag(0.0f);
    world.step(kDt);
    EXPECT_NEAR(body->inertiaTensor().y, 2.5f, 1e-4f);

    body->addTorque({0.0f, 5.0f, 0.0f}, ForceMode::Impulse); // 5 / 2.5
    world.step(kDt);
    EXPECT_NEAR(body->angularVelocity().y, 2.0f, 1e-4f);
    body->addTorque({0.0f, 50.0f, 0.0f}, ForceMode::Force); // 50 * 0.02 / 2.5
    world.step(kDt);
    EXPECT_NEAR(body->angularVelocity().y, 2.4f, 1e-4f);
    body->addTorque({0.0f, 10.0f, 0.0f}, ForceMode::Acceleration); // 10 * 0.02
    world.step(kDt);
    EXPECT_NEAR(body->angularVelocity().y, 2.6f, 1e-4f);
}

TEST_F(WorldTest, ForceAtPositionAddsTheLeverTorque) {
    world.setGravity(glm::vec3(0.0f));
    PhysicsBody* body = addBall({0.0f, 0.0f, 0.0f}, 0.5f, 25.0f);
    body->setAngularDrag(0.0f);
    world.step(kDt);
    // (1,0,0) x (0,0,10) = (0,-10,0); dw = -10 / 2.5.
    body->addForceAtPosition({0.0f, 0.0f, 10.0f}, {1.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    world.step(kDt);
    // The push moves the centre as if it had acted there, 10 / 25 = 0.4. The body sits at the
    // origin, so the point given is the lever itself.
    EXPECT_NEAR(body->velocity().z, 0.4f, 1e-5f);
    EXPECT_NEAR(body->angularVelocity().y, -4.0f, 1e-4f);
}

TEST_F(WorldTest, LinearAndAngularFactorsLockAxes) {
    world.setGravity(glm::vec3(0.0f));
    PhysicsBody* body = addCube({0.0f, 0.0f, 0.0f}, 1.0f, 100.0f);
    body->setAngularFactor({0.0f, 1.0f, 0.0f}); // upright: spins about y only
    body->setLinearFactor({1.0f, 0.0f, 1.0f});
    body->addTorque({3.0f, 2.0f, 1.0f}, ForceMode::VelocityChange);
    body->addForce({1.0f, 1.0f, 1.0f}, ForceMode::VelocityChange);
    world.step(kDt);
    EXPECT_EQ(body->angularVelocity().x, 0.0f);
    EXPECT_EQ(body->angularVelocity().z, 0.0f);
    // The default angular drag of 0.05 takes its share: 2 * 0.999 = 1.998.
    EXPECT_NEAR(body->angularVelocity().y, 2.0f * (1.0f - 0.05f * kDt), 1e-5f);
    EXPECT_EQ(body->velocity().y, 0.0f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-6f);
}

TEST_F(WorldTest, GravityIsTheGamesAndBodiesNeverSleep) {
    PhysicsBody* body = addBall({0.0f, 10.0f, 0.0f}, 0.5f, 25.0f);
    world.step(kDt);
    EXPECT_NEAR(body->velocity().y, -9.81f * kDt, 1e-6f);
    // The floor comes after the first step, so that step is plain free fall: -9.81 * 0.02 =
    // -0.1962.
    addFloor();
    steps(400); // far longer than Bullet's 2 s before sleeping
    const float before = body->velocity().x;
    // A body left asleep would not take up this push, and the difference below would be 0.
    body->addForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    world.step(kDt);
    EXPECT_NEAR(body->velocity().x - before, 1.0f * (1.0f - 0.0f), 1e-4f);
}

} // namespace
} // namespace engine::test
