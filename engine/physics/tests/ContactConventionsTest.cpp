// Materials, contact reports, layers, triggers, kinematic bodies and continuous collision.
#include "engine/core/Log.h"
#include "engine/physics/tests/WorldTestHelpers.h"

#include <ostream>
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::test {
namespace {

struct FrictionCase {
    float floorFriction;
    float boxFriction;
};
// GoogleTest finds PrintTo by the argument's type and uses it to show the parameter in its
// messages.
void PrintTo(const FrictionCase& c, std::ostream* os) { *os << "floor " << c.floorFriction << ", box " << c.boxFriction; }

class AveragedFriction : public WorldTest, public ::testing::WithParamInterface<FrictionCase> {};

// A box sliding at 5 m/s slows by mu*g per second, mu the average of the two colliders
// (Bullet alone would multiply them: 0.12 and 0 in the first two cases).
TEST_P(AveragedFriction, SlidingBoxSlowsByTheAverage) {
    // For floor 0.2 and box 0.6, mu is 0.4, so the box loses 3.924 m/s each second. The ten steps
    // before the push let the contact settle first.
    const FrictionCase c = GetParam();
    addFloor(material(c.floorFriction, c.floorFriction, 0.0f));
    PhysicsBody* box = addCube({0.0f, 0.5f, 0.0f}, 1.0f, 100.0f, material(c.boxFriction, c.boxFriction, 0.0f));
    steps(10);
    box->setVelocity({5.0f, 0.0f, 0.0f});
    steps(10);
    const float mu = 0.5f * (c.floorFriction + c.boxFriction);
    EXPECT_NEAR(box->velocity().x, 5.0f - mu * 9.81f * 10.0f * kDt, 0.03f) << "mu " << mu;
}

// The third pair averages to the value both have, where a product would give 0.25; the last has no
// friction, so the speed must not change.
INSTANTIATE_TEST_SUITE_P(Pairs, AveragedFriction,
                         ::testing::Values(FrictionCase{0.2f, 0.6f}, FrictionCase{0.0f, 0.8f}, FrictionCase{0.5f, 0.5f},
                                           FrictionCase{0.0f, 0.0f}));

// Static friction (average 0.5) holds a resting box against a push below 0.5 g; once it moves,
// dynamic friction (0 here) takes over.
TEST_F(WorldTest, StaticFrictionHoldsUntilItBreaksLoose) {
    // The arguments of material() are dynamic friction, static friction and bounciness, in that
    // order.
    addFloor(material(0.0f, 0.5f, 0.0f));
    PhysicsBody* held = addCube({0.0f, 0.5f, 0.0f}, 1.0f, 100.0f, material(0.0f, 0.5f, 0.0f));
    PhysicsBody* pushedHard = addCube({0.0f, 0.5f, 5.0f}, 1.0f, 100.0f, material(0.0f, 0.5f, 0.0f));
    steps(10);
    // The limit is 0.5 * 9.81 = 4.905 m/s^2, so 3 must not move the box and 6 must. The force is
    // added again before each step, and the boxes stand 5 m apart so they never meet.
    for (int i = 0; i < 25; ++i) {
        held->addForce({3.0f, 0.0f, 0.0f}, ForceMode::Acceleration);       // below 0.5 * 9.81
        pushedHard->addForce({6.0f, 0.0f, 0.0f}, ForceMode::Acceleration); // above it
        world.step(kDt);
    }
    EXPECT_NEAR(held->velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(held->position().x, 0.0f, 1e-3f);
    // First step partly held, then free sliding at 6 m/s^2.
    EXPECT_GT(pushedHard->velocity().x, 6.0f * 23.0f * kDt);
    // Pushing freely in all 25 steps would give exactly this speed; the lower bound allows the
    // hold to cost up to two steps of it.
    EXPECT_LT(pushedHard->velocity().x, 6.0f * 25.0f * kDt);
}

// The change is made after five steps, on a box already resting on the floor, so it has to reach a
// contact that exists and not just new ones.
TEST_F(WorldTest, MaterialChangeActsOnThatColliderOnly) {
    addFloor(material(0.6f, 0.6f, 0.0f));
    PhysicsBody* a = addCube({0.0f, 0.5f, 0.0f}, 1.0f, 100.0f, material(0.6f, 0.6f, 0.0f));
    PhysicsBody* b = addCube({0.0f, 0.5f, 5.0f}, 1.0f, 100.0f, material(0.6f, 0.6f, 0.0f));
    steps(5);
    a->shapes().front()->setMaterial(material(0.0f, 0.0f, 0.0f)); // stunned: slides further
    a->setVelocity({3.0f, 0.0f, 0.0f});
    b->setVelocity({3.0f, 0.0f, 0.0f});
    steps(10);
    // Box a now averages 0 with the floor's 0.6, giving 0.3, while b keeps 0.6. A material shared
    // between the two colliders by mistake would slow both alike.
    EXPECT_NEAR(a->velocity().x, 3.0f - 0.3f * 9.81f * 10.0f * kDt, 0.03f);
    EXPECT_NEAR(b->velocity().x, 3.0f - 0.6f * 9.81f * 10.0f * kDt, 0.03f);
}

struct BounceCase {
    float ball;
    float floor;
    float dropHeight;
    float expectedRatio; // rebound speed / impact speed
};
void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << "ball " << c.ball << ", floor " << c.floor << ", from " << c.dropHeight << " m";
}

class AveragedBounciness : public WorldTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(AveragedBounciness, ReboundIsTheAverageTimesTheImpactSpeed) {
    const BounceCase c = GetParam();
    addFloor(material(0.0f, 0.0f, c.floor));
    PhysicsBody* ball = addBall({0.0f, 0.5f + c.dropHeight, 0.0f}, 0.5f, 25.0f, material(0.0f, 0.0f, c.ball));
    float impact = 0.0f;
    float rebound = 0.0f;
    // A rebound of 0 means none has been seen yet, so the loop ends at the first one or after 300
    // steps.
    for (int i = 0; i < 300 && rebound == 0.0f; ++i) {
        world.step(kDt);
        const float vy = ball->velocity().y;
        const float incoming = -ball->stepVelocity().y; // as it met the floor in this step
        // The bounce step is the one in which the ball came in downwards, ends no longer falling
        // and is near the floor; its centre rests at 0.5. The small negative limit accepts a ball
        // that stops dead with a trace of speed left.
        if (incoming > 0.0f && vy > -1e-3f && ball->position().y < 0.6f) {
            impact = incoming;
            // Kept above zero so that a ball that stops without bouncing still ends the loop; the
            // ratio stays practically 0.
            rebound = std::max(vy, 1e-6f);
        }
    }
    // Stops here if no bounce was seen, which also keeps the division below from dividing by zero.
    ASSERT_GT(impact, 0.0f);
    EXPECT_NEAR(rebound / impact, c.expectedRatio, 0.02f) << "impact " << impact << " rebound " << rebound;
}

// A fall from 0.05 m reaches about 0.99 m/s, so the last pair must stop dead although its average
// is 1. In the third, 1.0 and 0.6 give 0.8.
INSTANTIATE_TEST_SUITE_P(Pairs, AveragedBounciness,
                         ::testing::Values(BounceCase{0.8f, 0.0f, 3.0f, 0.4f}, BounceCase{0.5f, 0.5f, 2.0f, 0.5f},
                                           BounceCase{1.0f, 0.6f, 1.3f, 0.8f},
                                           BounceCase{0.0f, 0.0f, 3.0f, 0.0f},     // no bounce, no jitter either
                                           BounceCase{1.0f, 1.0f, 0.05f, 0.0f})); // below the 2 m/s bounce threshold

// Records the phases of the reports naming a given pair.
std::vector<ContactPhase> phasesOf(const PhysicsWorld& w, const PhysicsShape* x, const PhysicsShape* y) {
    std::vector<ContactPhase> out;
    for (const ContactEvent& e : w.contactEvents()) {
        // The callers do not know which shape a report names first, so both orders match.
        if ((e.a == x && e.b == y) || (e.a == y && e.b == x)) {
            out.push_back(e.phase);
        }
    }
    return out;
}

TEST_F(WorldTest, ContactBeginsOnceStaysEveryStepAndEnds) {
    addFloor();
    // The ball starts with its lowest point 0.2 above the floor, so the first steps have no report
    // and Begin comes from a real landing.
    PhysicsBody* ball = addBall({0.0f, 0.7f, 0.0f}, 0.5f, 25.0f);
    const PhysicsShape* ballShape = ball->shapes().front().get();
    std::vector<ContactPhase> seen;
    for (int i = 0; i < 30; ++i) {
        world.step(kDt);
        const auto phases = phasesOf(world, ballShape, floorShape);
        ASSERT_LE(phases.size(), 1u) << "one report per pair per step";
        seen.insert(seen.end(), phases.begin(), phases.end());
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), ContactPhase::Begin);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ContactPhase::Begin), 1);
    // After the first report only Stay is accepted, so a ball that hopped off and landed again
    // would fail here with an End.
    EXPECT_TRUE(std::all_of(seen.begin() + 1, seen.end(), [](ContactPhase p) { return p == ContactPhase::Stay; }));

    // Points are in world space on the floor top, the normal pushes the ball up.
    const ContactEvent& e = world.contactEvents().front();
    // The floor and the ball are the only pair in this scene, so the first event is theirs. Its
    // points are fetched through the world.
    ASSERT_GT(e.pointCount, 0u);
    const ContactPoint& p = world.points(e).front();
    // The normal points from b towards a: up when a is the ball, down when a is the floor.
    const float up = e.a == ballShape ? 1.0f : -1.0f;
    EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
    EXPECT_NEAR(p.point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.normal.y, up, 1e-3f);

    // At 8 m/s upwards the ball leaves within one step. End must come in that very step, once, and
    // the next step must say nothing about the pair.
    ball->setVelocity({0.0f, 8.0f, 0.0f});
    world.step(kDt);
    EXPECT_EQ(phasesOf(world, ballShape, floorShape), std::vector<ContactPhase>{ContactPhase::End});
    world.step(kDt);
    EXPECT_TRUE(phasesOf(world, ballShape, floorShape).empty());
}

TEST_F(WorldTest, RelativeVelocityIsTheImpactSpeed) {
    // Without gravity or a floor, nothing changes the cube's 5 m/s before it has crossed the 1 m
    // gap to the wall.
    world.setGravity(glm::vec3(0.0f));
    PhysicsBody* wall = world.createBody(BodyKind::Static, {2.0f, 0.0f, 0.0f});
    const PhysicsShape* wallShape = wall->addShape(ShapeDesc::box({1.0f, 4.0f, 4.0f}));
    PhysicsBody* body = addCube({0.0f, 0.0f, 0.0f}, 1.0f, 100.0f);
    body->setVelocity({5.0f, 0.0f, 0.0f});
    for (int i = 0; i < 50; ++i) {
        world.step(kDt);
        for (const ContactEvent& e : world.contactEvents()) {
            if (e.phase == ContactPhase::Begin) {
                // The reported velocity is that of b minus that of a, so it is flipped when the
                // wall is b. It must hold the speed before the collision response, since the cube
                // has been stopped by the time the step returns.
                const glm::vec3 otherMinusThis = e.a == wallShape ? e.relativeVelocity : -e.relativeVelocity;
                EXPECT_NEAR(glm::length(e.relativeVelocity), 5.0f, 1e-3f) << "the speed it came in with";
                EXPECT_NEAR(otherMinusThis.x, 5.0f, 1e-3f) << "seen from the wall, the body comes at +x";
                // The first Begin settles the test; running out of steps without one is a failure.
                return;
            }
        }
    }
    FAIL() << "no contact";
}

struct LayerCase {
    int floorLayer;
    int ballLayer;
    bool ignorePair;
    bool expectContact;
};
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << "layers " << c.floorLayer << " and " << c.ballLayer << (c.ignorePair ? ", pair ignored" : "");
}

class LayerFilter : public WorldTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerFilter, MatrixDecidesWhoMeets) {
    const LayerCase c = GetParam();
    LayerMatrix layers;
    if (c.ignorePair) {
        // One call must work in both directions: the case with floor 9 and ball 8 expects the same
        // result as the case with 8 and 9.
        layers.setCollides(8, 9, false); // Ground and Ball
    }
    world.setLayers(layers);
    addFloor(kIce, c.floorLayer);
    // The ball starts 0.1 above the floor, so 40 steps are enough to land or to fall well below
    // it.
    PhysicsBody* ball = addBall({0.0f, 0.6f, 0.0f}, 0.5f, 25.0f);
    ball->setLayer(c.ballLayer);
    int reports = 0;
    for (int i = 0; i < 40; ++i) {
        world.step(kDt);
        reports += static_cast<int>(phasesOf(world, ball->shapes().front().get(), floorShape).size());
    }
    EXPECT_EQ(reports > 0, c.expectContact);
    // A ball that is held rests with its centre near 0.5, while one that passes through ends below
    // 0, so the sign tells them apart.
    EXPECT_EQ(ball->position().y > 0.0f, c.expectContact) << "an ignored pair passes through";
}

// The fourth case ignores layers 8 and 9 but uses a ball on 10, which must still collide. Layer 31
// is the last bit of a 32-bit mask.
INSTANTIATE_TEST_SUITE_P(Matrix, LayerFilter,
                         ::testing::Values(LayerCase{8, 9, false, true}, LayerCase{8, 9, true, false},
                                           LayerCase{9, 8, true, false}, LayerCase{8, 10, true, true},
                                           LayerCase{31, 0, false, true}));

TEST_F(WorldTest, LayerChangeAtRunTimeRefilters) {
    LayerMatrix layers;
    layers.setCollides(9, 8, false);
    world.setLayers(layers);
    addFloor(kIce, 8);
    PhysicsBody* ball = addBall({0.0f, 0.5f, 0.0f}, 0.5f, 25.0f);
    steps(10);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
    // The ball already rests on the floor, so the new layer must also drop the contact that
    // exists: it ends in the next step and the ball then falls through.
    ball->setLayer(9);
    world.step(kDt);
    EXPECT_EQ(phasesOf(world, ball->shapes().front().get(), floorShape), std::vector<ContactPhase>{ContactPhase::End});
    steps(20);
    EXPECT_LT(ball->position().y, 0.0f);
}

TEST_F(WorldTest, LayerFileListsIgnoredPairs) {
    // The capture is set up before parsing, so it sees the warnings.
    log::LogCapture capture;
    const LayerMatrix m = LayerMatrix::fromJsonText(
        R"({"layers": {"Ground": 8, "Ball": 9, "Tenors": 10},
            "ignore": [["Ground", "Ball"], [10, 12], ["Nope", 1], [40, 2], "bad"]})",
        "test");
    EXPECT_FALSE(m.collides(8, 9));
    EXPECT_FALSE(m.collides(9, 8));
    EXPECT_FALSE(m.collides(12, 10));
    EXPECT_TRUE(m.collides(8, 8));
    EXPECT_TRUE(m.collides(9, 10));
    EXPECT_EQ(m.layerByName("Tenors"), 10);
    // One warning each for the unknown name, for layer 40, which is out of range, and for the
    // entry that is not a pair. The good entries before them still count.
    EXPECT_EQ(capture.count(log::Level::Warning), 3);

    // Text that does not parse leaves 8 and 9 colliding, and the log names the source passed as
    // second argument.
    const LayerMatrix broken = LayerMatrix::fromJsonText("{not json", "broken.json");
    EXPECT_TRUE(broken.collides(8, 9));
    EXPECT_TRUE(capture.contains("broken.json"));
}

TEST_F(WorldTest, TriggersReportEnterAndExitWithoutPushing) {
    world.setGravity(glm::vec3(0.0f));
    PhysicsBody* zone = world.createBody(BodyKind::Static, {3.0f, 0.0f, 0.0f});
    // The last argument makes the shape a trigger. The zone spans x 2 to 4, so the ball of radius
    // 0.25 touches it while its centre goes from 1.75 to 4.25.
    PhysicsShape* zoneShape = zone->addShape(ShapeDesc::box({2.0f, 2.0f, 2.0f}), {}, true);
    PhysicsBody* ball = addBall({0.0f, 0.0f, 0.0f}, 0.25f, 25.0f);
    ball->setVelocity({5.0f, 0.0f, 0.0f});
    std::vector<ContactPhase> seen;
    for (int i = 0; i < 80; ++i) {
        world.step(kDt);
        for (const ContactEvent& e : world.contactEvents()) {
            EXPECT_TRUE(e.trigger);
            EXPECT_TRUE(e.a == zoneShape || e.b == zoneShape);
            // Stay reports are skipped because their number depends on the step length; exactly
            // one Begin and one End must remain.
            if (e.phase != ContactPhase::Stay) {
                seen.push_back(e.phase);
            }
        }
    }
    EXPECT_EQ(seen, (std::vector<ContactPhase>{ContactPhase::Begin, ContactPhase::End}));
    // The speed is unchanged, so the trigger neither pushed nor braked the ball.
    EXPECT_NEAR(ball->velocity().x, 5.0f, 1e-5f);
}

// All three shapes overlap, which makes three pairs: solid static with static trigger, solid
// static with kinematic, and static trigger with kinematic. Only the last is to be reported.
TEST_F(WorldTest, StaticGeometryMeetsNothingStaticAndTriggersNeedABody) {
    world.setGravity(glm::vec3(0.0f));
    PhysicsBody* a = world.createBody(BodyKind::Static);
    a->addShape(ShapeDesc::box(glm::vec3(2.0f)));
    PhysicsBody* b = world.createBody(BodyKind::Static, {0.5f, 0.0f, 0.0f});
    b->addShape(ShapeDesc::box(glm::vec3(2.0f)), {}, true);
    PhysicsBody* k = world.createBody(BodyKind::Kinematic, {0.0f, 0.5f, 0.0f});
    k->addShape(ShapeDesc::box(glm::vec3(1.0f)));
    steps(3);
    int solid = 0;
    int trigger = 0;
    // The list holds the events of the latest step alone, so the pair counts once although three
    // steps have run.
    for (const ContactEvent& e : world.contactEvents()) {
        (e.trigger ? trigger : solid) += 1;
    }
    EXPECT_EQ(solid, 0) << "static and kinematic geometry do not report each other";
    EXPECT_EQ(trigger, 1) << "the kinematic body is inside the static trigger";
}

TEST_F(WorldTest, KinematicBodyFollowsItsPathAndPushes) {
    addFloor();
    PhysicsBody* pusher = world.createBody(BodyKind::Kinematic, {-2.0f, 0.5f, 0.0f});
    PhysicsShape* pusherShape = pusher->addShape(ShapeDesc::box({1.0f, 1.0f, 2.0f}));
    PhysicsBody* ball = addBall({0.0f, 0.5f, 0.0f}, 0.5f, 25.0f);
    steps(5);
    bool touched = false;
    for (int i = 1; i <= 60; ++i) {
        // Each target is worked out from i, not added to the last pose, so rounding does not pile
        // up. The pusher's front face starts at x -1.5 and has 1 m to go to the ball.
        pusher->movePose({-2.0f + 2.0f * kDt * static_cast<float>(i), 0.5f, 0.0f}, glm::quat(1, 0, 0, 0));
        world.step(kDt);
        touched = touched || !phasesOf(world, pusherShape, ball->shapes().front().get()).empty();
    }
    EXPECT_NEAR(pusher->position().x, -2.0f + 2.0f * 60.0f * kDt, 1e-5f) << "exactly where it was told";
    EXPECT_NEAR(pusher->position().y, 0.5f, 1e-6f) << "no gravity on kinematic bodies";
    // The speed follows from the path: movePose() shifts the target by 2 * kDt each step, which is
    // 2 m/s.
    EXPECT_NEAR(pusher->stepVelocity().x, 2.0f, 1e-3f);
    EXPECT_TRUE(touched);
    EXPECT_GT(ball->position().x, 0.3f) << "pushed along";

    // A teleport gives no velocity.
    pusher->setPose({10.0f, 0.5f, 0.0f}, glm::quat(1, 0, 0, 0));
    world.step(kDt);
    EXPECT_NEAR(glm::length(pusher->stepVelocity()), 0.0f, 1e-4f);
    EXPECT_NEAR(pusher->position().x, 10.0f, 1e-6f);
}

struct CcdCase {
    bool ccd;
    float speed;
    bool expectThrough;
};
void PrintTo(const CcdCase& c, std::ostream* os) { *os << c.speed << " m/s" << (c.ccd ? " with" : " without") << " CCD"; }

class FastBall : public WorldTest, public ::testing::WithParamInterface<CcdCase> {};

TEST_P(FastBall, ContinuousCollisionKeepsItOutOfThinWalls) {
    const CcdCase c = GetParam();
    world.setGravity(glm::vec3(0.0f));
    PhysicsBody* wall = world.createBody(BodyKind::Static, {5.0f, 0.0f, 0.0f});
    // Bounciness 1 on the wall and 0 on the ball average to 0.5, so a rebound can be told from
    // both a dead stop and a full bounce.
    wall->addShape(ShapeDesc::box({0.05f, 4.0f, 4.0f}), material(0.0f, 0.0f, 1.0f));
    PhysicsBody* ball = addBall({0.0f, 0.0f, 0.0f}, 0.25f, 25.0f, material(0.0f, 0.0f, 0.0f));
    ball->setContinuousCollision(c.ccd);
    ball->setVelocity({c.speed, 0.0f, 0.0f});
    float maxX = 0.0f;
    for (int i = 0; i < 40; ++i) {
        world.step(kDt);
        maxX = std::max(maxX, ball->position().x);
    }
    EXPECT_EQ(ball->position().x > 5.0f, c.expectThrough) << "max x " << maxX;
    if (!c.expectThrough) {
        // The wall's near face is at 4.975, and the ball's centre must never get that far in any
        // step, not just at the end.
        EXPECT_LT(maxX, 5.0f - 0.025f);
        // At 70 m/s the ball must come back at 35, give or take 1.4.
        EXPECT_NEAR(ball->velocity().x, -0.5f * c.speed, 0.02f * c.speed) << "bounced with the average 0.5";
    }
}

// The third case shows that the same shot does pass the wall without CCD, so the first two prove
// something. The last checks that a slow ball with CCD still bounces as usual.
INSTANTIATE_TEST_SUITE_P(Speeds, FastBall,
                         ::testing::Values(CcdCase{true, 70.0f, false}, CcdCase{true, 150.0f, false},
                                           CcdCase{false, 70.0f, true}, CcdCase{true, 10.0f, false}));

TEST_F(WorldTest, TwoCollidersOnOneBodyReportSeparately) {
    addFloor();
    PhysicsBody* wall = world.createBody(BodyKind::Static, {1.2f, 1.0f, 0.0f});
    PhysicsShape* wallShape = wall->addShape(ShapeDesc::box({0.4f, 2.0f, 4.0f}));
    // A character: a small floor ball at the bottom and a wide body ball above it.
    PhysicsBody* tenor = world.createBody(BodyKind::Dynamic, {0.0f, 0.0f, 0.0f});
    tenor->setMass(100.0f);
    // The foot ball is 0.3 wide from its centre and the body ball 0.6, so the body meets the wall
    // first; the body's lowest point is 0.4 above the floor. That keeps the two contacts apart.
    PhysicsShape* feet = tenor->addShape(ShapeDesc::sphere(0.3f, {0.0f, 0.3f, 0.0f}));
    PhysicsShape* body = tenor->addShape(ShapeDesc::sphere(0.6f, {0.0f, 1.0f, 0.0f}));
    bool feetOnFloor = false;
    bool bodyOnWall = false;
    for (int i = 0; i < 60; ++i) {
        tenor->addForce({20.0f, 0.0f, 0.0f}, ForceMode::Acceleration);
        world.step(kDt);
        for (const ContactEvent& e : world.contactEvents()) {
            const bool hasFeet = e.a == feet || e.b == feet;
            const bool hasBody = e.a == body || e.b == body;
            const bool hasFloor = e.a == floorShape || e.b == floorShape;
            const bool hasWall = e.a == wallShape || e.b == wallShape;
            EXPECT_FALSE(hasBody && hasFloor) << "the body ball never reaches the floor";
            EXPECT_FALSE(hasFeet && hasWall) << "the feet stay clear of the wall";
            feetOnFloor = feetOnFloor || (hasFeet && hasFloor);
            bodyOnWall = bodyOnWall || (hasBody && hasWall);
        }
    }
    EXPECT_TRUE(feetOnFloor);
    EXPECT_TRUE(bodyOnWall);
    // The wall's near face is at 1.0 and the body ball's radius is 0.6, so the character stops at
    // x 0.4; 0.02 is left for overlap.
    EXPECT_LT(tenor->position().x, 1.2f - 0.2f - 0.6f + 0.02f);
    // Shared by volume, the centre would lie at about 0.92, since the cubed radii are 0.027 and
    // 0.216. The test asks only that it is above the feet's centre.
    EXPECT_GT(tenor->worldCenterOfMass().y, 0.3f) << "centre of mass between the two balls";
}

TEST_F(WorldTest, RemovedShapesReportNoMore) {
    addFloor();
    PhysicsBody* ball = addBall({0.0f, 0.5f, 0.0f}, 0.5f, 25.0f);
    steps(5);
    PhysicsShape* s = ball->shapes().front().get();
    ball->removeShape(s);
    // The pointer is good only until the next step, so this check must come before world.step()
    // and the shape is not touched after it.
    EXPECT_TRUE(s->isRemoved()); // still readable until the next step
    world.step(kDt);
    EXPECT_TRUE(world.contactEvents().empty()) << "no end report for a shape that is gone";
    world.destroyBody(ball);
    world.step(kDt);
    // Only the floor is left once the step after destroyBody() has run.
    EXPECT_EQ(world.bodies().size(), 1u);
}

TEST_F(WorldTest, BoxQueriesFindShapesByTheirWorldBounds) {
    // Turned by 45 degrees, the box reaches from x 3.586 to 6.414, so a corner enters the query
    // that ends at 4. Unturned, it would start exactly at 4.
    PhysicsBody* a = world.createBody(BodyKind::Static, {5.0f, 0.0f, 0.0f}, glm::angleAxis(0.7853982f, glm::vec3(0, 1, 0)));
    PhysicsShape* box = a->addShape(ShapeDesc::box({2.0f, 2.0f, 2.0f}));
    const Aabb bounds = box->worldBounds();
    EXPECT_NEAR(bounds.max.x, 5.0f + std::sqrt(2.0f), 1e-4f) << "turned 45 degrees";
    EXPECT_NEAR(bounds.max.y, 1.0f, 1e-5f);
    PhysicsBody* ball = addBall({0.0f, 0.0f, 0.0f}, 0.5f, 25.0f);
    ball->setLayer(9);
    Aabb query;
    query.min = {-1.0f, -1.0f, -1.0f};
    query.max = {4.0f, 1.0f, 1.0f};
    // The vectors are compared in order, so the box, which was created first, must also come
    // first.
    EXPECT_EQ(world.overlapAabb(query), (std::vector<PhysicsShape*>{box, ball->shapes().front().get()}));
    // The mask has one bit for each layer; clearing bit 9 leaves out the ball and keeps the box.
    EXPECT_EQ(world.overlapAabb(query, ~(1u << 9)), (std::vector<PhysicsShape*>{box}));
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 20.0f, hit));
    EXPECT_EQ(hit.shape, ball->shapes().front().get());
    // The ray starts at x -5 and the ball's surface is at -0.5, so the distance is 4.5. The box
    // lies further on and must not be the one returned.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

} // namespace
} // namespace engine::test
