// The ball's template, spot and removal; bumper walls and goal frames.
#include "CharacterWorld.h"

#include "physics/GoalBumper.h"
#include "physics/WallBumper.h"

#include "engine/physics/SphereCollider.h"

#include <glm/geometric.hpp>

namespace {

// Counts the ball's created and destroyed events. The listeners are added after the base SetUp, so
// nothing raised while the world is built is counted.
class Ball : public CharacterWorld {
protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        PhysicsBall::ballCreatedEvent.add(this, [this] { created++; });
        PhysicsBall::ballDestroyedEvent.add(this, [this] { destroyed++; });
    }
    int created = 0;
    int destroyed = 0;
};

// The settings are copied into the template by cacheBallTemplate(), and createBall() clones that
// template. A change between the two calls therefore does not reach the new ball.
TEST_F(Ball, TemplateTakesTheBallValuesOnceAtStartUp) {
    PhysicsSettings::ballMass = 30;
    PhysicsSettings::ballDrag = 0.5f;
    PhysicsSettings::ballAngularDrag = 0.2f;
    PhysicsSettings::ballMaxAngularVelocity = 12;
    PhysicsBall::cacheBallTemplate();
    PhysicsSettings::ballMass = 99; // too late for this run
    PhysicsBall::createBall();
    EXPECT_EQ(created, 1);
    ASSERT_NE(PhysicsBall::Instance(), nullptr);
    engine::Rigidbody* body = PhysicsBall::InstanceBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass(), 30);
    EXPECT_EQ(body->drag(), 0.5f);
    EXPECT_EQ(body->angularDrag(), 0.2f);
    EXPECT_EQ(body->maxAngularVelocity(), 12);
    // Exact equality works because no frame has run since createBall(), so gravity has not moved
    // the ball yet.
    EXPECT_EQ(PhysicsBall::InstanceTransform()->position(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(PhysicsBall::InstanceTransform()->rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(&PhysicsBall::objectInstance()->transform(), PhysicsBall::InstanceTransform());
    EXPECT_EQ(CameraFollow::targets.size(), 1u) << "the camera follows the ball";
}

// The mass of 40 is set before caching, yet the body weighs 25: the low-detail template keeps its
// own mass. The clone's name proves which template was used.
TEST_F(Ball, LowDetailBallKeepsItsOwnValues) {
    PhysicsSettings::useLowQualityBall = BooleanAsEnum::True;
    PhysicsSettings::ballMass = 40;
    PhysicsBall::cacheBallTemplate();
    PhysicsBall::createBall();
    ASSERT_NE(PhysicsBall::InstanceBody(), nullptr);
    EXPECT_EQ(PhysicsBall::InstanceBody()->mass(), 25);
    EXPECT_EQ(PhysicsBall::objectInstance()->name(), "BallLow(Clone)");
}

// The speed is |(4, 0, 3)| = 5, so 20 steps of 0.02 s cover about 2 units before losses, enough to
// pass the check for more than 1 unit.
TEST_F(Ball, StopsAndReturnsToItsSpotBeforeEachRound) {
    PhysicsBall::cacheBallTemplate();
    PhysicsBall::createBall();
    engine::Rigidbody* body = PhysicsBall::InstanceBody();
    steps(2);
    body->setVelocity({4, 0, 3});
    body->setAngularVelocity({0, 5, 0});
    steps(20);
    ASSERT_GT(glm::length(PhysicsBall::InstanceTransform()->position() - glm::vec3(0, 0.5f, 0)), 1.0f);
    GameController::preRoundEvent.raise();
    // The reset happens inside raise(). With no step in between, position and both velocities can
    // be compared exactly.
    EXPECT_EQ(PhysicsBall::InstanceTransform()->position(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
}

// Removal has two stages: destroyBall() clears the static accessors at once, while the destroyed
// event waits for the next frame. The second call finds no instance, so the count ends at 1 and
// not 2.
TEST_F(Ball, RemovedOnceAndAnnouncedWhenTheDestructionCompletes) {
    PhysicsBall::destroyBall(); // without a ball: nothing
    PhysicsBall::cacheBallTemplate();
    PhysicsBall::createBall();
    eng->runFrame();
    PhysicsBall::destroyBall();
    EXPECT_EQ(PhysicsBall::Instance(), nullptr) << "cleared at once";
    EXPECT_EQ(PhysicsBall::InstanceBody(), nullptr);
    EXPECT_EQ(PhysicsBall::InstanceTransform(), nullptr);
    EXPECT_EQ(destroyed, 0);
    PhysicsBall::destroyBall();
    eng->runFrame();
    EXPECT_EQ(destroyed, 1);
    // Either outcome will do: the camera's entry is gone, or it is still listed but its reference
    // reads as empty.
    EXPECT_TRUE(CameraFollow::targets.empty() || !CameraFollow::targets.front());
    GameController::preRoundEvent.raise(); // no longer heard by the gone ball
}

// The resource root is moved to this test's own folder, so the template cannot be loaded. The ball
// must still get a body with the settings' mass and the Ball layer, and the fallback must be
// logged; `sounds` captures log lines, not audio.
TEST_F(Ball, MissingTemplateGivesABareBall) {
    engine::Resources::setRoot(folder); // no templates at all
    PhysicsBall::cacheBallTemplate();
    PhysicsBall::createBall();
    ASSERT_NE(PhysicsBall::InstanceBody(), nullptr);
    EXPECT_EQ(PhysicsBall::InstanceBody()->mass(), PhysicsSettings::ballMass);
    EXPECT_EQ(PhysicsBall::objectInstance()->layer(), Layers::Ball);
    EXPECT_TRUE(sounds.contains("bare ball"));
}

// A body on its own, without gravity or drag, so only the bumpers change its motion.
class Bumpers : public CharacterWorld {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which reads the flag when it decides whether to build
        // the floor.
        withFloor = false;
        CharacterWorld::SetUp();
    }

    // Rotation is locked so a hit cannot turn into spin, and the all-zero material keeps the
    // solver from adding a bounce. The mass of 100 would show up at once if a bumper's push
    // depended on mass.
    engine::Rigidbody* freeBody(const glm::vec3& position, int layer) {
        engine::GameObject* o = engine::createObject("Body");
        o->setLayer(layer);
        o->transform().setPosition(position);
        auto* rb = o->addComponent<engine::Rigidbody>();
        rb->setUseGravity(false);
        rb->setDrag(0);
        rb->setMass(100);
        rb->setAngularFactor(glm::vec3(0.0f));
        auto* sphere = o->addComponent<engine::SphereCollider>();
        sphere->setRadius(0.5f);
        sphere->material() = engine::PhysicMaterial{0, 0, 0};
        return rb;
    }

    // A bumper box at x = 0 (its face at x = 0.5), facing +x.
    template <class B>
    B* bumper() {
        engine::GameObject* o = engine::createObject("Bumper");
        // A 90 degree turn about +y takes forward from +z to +x, so a positive x velocity means
        // thrown out. The box is as deep as it is wide, so its face stays at 0.5.
        o->transform().setRotation(yaw(90));
        auto* box = o->addComponent<engine::BoxCollider>();
        box->setSize({1, 2, 1});
        box->material() = engine::PhysicMaterial{0, 0, 0};
        return o->addComponent<B>();
    }
};

struct GoalCase {
    const char* what;
    int layer;
    glm::vec3 relativeVelocity;
    float change;
};

// The throw is 1.2 times the length of the relative velocity, along the frame's forward: 5 gives 6
// whichever way the hit came. Layers other than Tenors get nothing.
TEST_F(Bumpers, GoalFrameThrowsCharactersBackByTheirImpactSpeed) {
    auto* frame = bumper<GoalBumper>();
    const GoalCase cases[] = {
        {"character at 5", Layers::Tenors, {5, 0, 0}, 6},
        {"character at 5, the other way", Layers::Tenors, {-5, 0, 0}, 6},
        {"character at 5 along the frame", Layers::Tenors, {0, 0, 5}, 6},
        {"ball at 5", Layers::Ball, {5, 0, 0}, 0},
        {"anything else", Layers::defaultLayer, {5, 0, 0}, 0},
    };
    // Ten units off to the side the body never touches the box, so the hand-made collisions are
    // the only hits.
    engine::Rigidbody* body = freeBody({0, 0, 10}, Layers::Tenors);
    steps(1);
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The body is reused, so the previous case's throw has to be cleared first.
        body->setVelocity(glm::vec3(0.0f));
        engine::Collision hit;
        hit.gameObject = &body->gameObject();
        hit.rigidbody = body;
        // The body itself stays on the Tenors layer; the ball case gives 0 only if the frame goes
        // by the collision's layer.
        hit.layer = c.layer;
        hit.relativeVelocity = c.relativeVelocity;
        frame->onCollisionEnter(hit);
        // The force shows in the velocity only after a physics step.
        steps(1);
        EXPECT_NEAR(glm::length(body->velocity() - glm::vec3(c.change, 0, 0)), 0.0f, 1e-4f);
    }
}

// The same rule through a real contact. The sphere touches at x = 0.5 + 0.5 = 1, one unit away,
// which takes 0.2 s or 10 steps at speed 5; the other steps let it leave, and without drag it
// keeps its speed.
TEST_F(Bumpers, GoalFrameHitAtFiveLeavesAtSix) {
    bumper<GoalBumper>();
    engine::Rigidbody* body = freeBody({2, 0, 0}, Layers::Tenors);
    steps(1);
    body->setVelocity({-5, 0, 0});
    steps(40);
    // The solver stops the body (no bounce); the frame then gives it 1.2 times its impact speed.
    EXPECT_NEAR(body->velocity().x, 6.0f, 0.05f);
}

// Probe on the pushed body: how many steps it spent touching the wall.
class Touches : public engine::Component {
public:
    int stays = 0;
    int begins = 0;
    void onCollisionEnter(const engine::Collision&) override { begins++; }
    void onCollisionStay(const engine::Collision&) override { stays++; }
};

TEST_F(Bumpers, WallBouncesOnContactAndPushesEveryStepWhileTouching) {
    bumper<WallBumper>();
    // Held against the wall by 40 per second squared: half the wall's 80, so it must lose.
    engine::Rigidbody* body = freeBody({1.0f, 0, 0}, Layers::Tenors);
    auto* probe = body->gameObject().addComponent<Touches>();
    // Without the bump, only the push during contact can drive the body off the wall.
    PhysicsSettings::wallbumpForce = 0;
    steps(1);
    float lastX = 0.0f;
    for (int i = 0; i < 100; ++i) {
        // The force lasts for one step, so it is added again before each.
        body->addForce({-40, 0, 0}, engine::ForceMode::Acceleration);
        steps(1);
        lastX = body->position().x;
    }
    ASSERT_GT(probe->begins, 0);
    // At rest the sphere's centre lies at x = 1; the 0.01 allows for slight sinking into the wall.
    EXPECT_GT(lastX, 0.99f) << "never pressed into the wall";
    // Every touching step pushed it out by 80 against the hold: the time spent touching is a
    // small share, and each step out of contact the hold brings it back.
    const int touching = probe->begins + probe->stays;
    EXPECT_LT(touching, 60);

    // Without the push the hold keeps it pressed against the wall all along.
    PhysicsSettings::wallPushForce = 0;
    probe->stays = 0;
    for (int i = 0; i < 50; ++i) {
        body->addForce({-40, 0, 0}, engine::ForceMode::Acceleration);
        steps(1);
    }
    // A few steps may go to falling back onto the wall, and a first touching step counts as a
    // begin, not a stay.
    EXPECT_GE(probe->stays, 45);
}

// A hand-made hit on a Ball body shows that the wall has no layer filter. The bump adds 3 at once,
// undivided by the mass of 100; one stay then adds 80 * 0.02 = 1.6, giving 4.6.
TEST_F(Bumpers, WallBumpIsAVelocityChangeOnContact) {
    auto* wall = bumper<WallBumper>();
    engine::Rigidbody* body = freeBody({0, 0, 10}, Layers::Ball);
    steps(1);
    engine::Collision hit;
    hit.rigidbody = body;
    wall->onCollisionEnter(hit);
    steps(1);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-4f);
    wall->onCollisionStay(hit);
    steps(1);
    EXPECT_NEAR(body->velocity().x, 3.0f + 80.0f * 0.02f, 1e-4f);
    hit.rigidbody = nullptr; // static geometry: skipped
    wall->onCollisionEnter(hit);
    wall->onCollisionStay(hit);
}

} // namespace
