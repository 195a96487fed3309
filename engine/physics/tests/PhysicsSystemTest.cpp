// The component layer: bodies and colliders on scene objects, transform sync, contact delivery.
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Testing.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Runs a whole engine frame by frame, with scene objects that carry bodies and colliders, and
// checks what comes back to the scene: transforms, contact reports and query results. SystemTest
// owns the engine and builds the usual floor and ball; createObject takes no engine argument, so
// an Engine is set up before the objects are made. Small listener components record what they hear
// while runFrame works, and the test reads their records afterwards. Physics steps last 0.02 s and
// most frames 1/60 s, so 60 frames hold about 50 steps and some frames hold none.
constexpr int kGround = 8;
// The layer numbers must agree with physics/layers.json; ShippedMatrixNamesTheGameLayers fails
// when the two drift apart.
constexpr int kBall = 9;
constexpr int kTenors = 10;

// Writes down every report it hears, with the frame number seen inside the callback.
struct ContactLog : Component {
    // Entries are filled by brace lists in declaration order, so a field moved or inserted here
    // must be moved or inserted in every push_back below as well.
    struct Entry {
        char phase; // 'B'egin, 'S'tay, 'E'nd, 'I'n trigger, 'O'ut of trigger
        std::string other;
        int layer = 0;
        glm::vec3 normal{0.0f};
        glm::vec3 relativeVelocity{0.0f};
        int frame = 0;
        // Null when the other object has no body, as with the static floor, and in trigger
        // entries, which carry no contact details.
        Rigidbody* otherBody = nullptr;
        Collider* self = nullptr;
        std::size_t points = 0;
    };
    std::vector<Entry> entries;

    void note(char phase, const Collision& c) {
        // Only the first contact's normal is kept, or zero when the report brings no contact
        // points. The frame number is read here, inside the callback, because TwoStepFrames checks
        // what a callback sees, not what holds after the frame.
        entries.push_back({phase, c.gameObject->name(), c.layer, c.contacts.empty() ? glm::vec3(0.0f) : c.contacts[0].normal,
                           c.relativeVelocity, Time::frameCount(), c.rigidbody, c.thisCollider, c.contacts.size()});
    }
    void onCollisionEnter(const Collision& c) override { note('B', c); }
    void onCollisionStay(const Collision& c) override { note('S', c); }
    void onCollisionExit(const Collision& c) override { note('E', c); }
    void onTriggerEnter(const TriggerContact& t) override {
        // A trigger overlap is logged without normal, velocity or points, and the layer is read
        // from the other object itself.
        entries.push_back({'I', t.gameObject->name(), t.gameObject->layer(), {}, {}, Time::frameCount(), nullptr, nullptr, 0});
    }
    void onTriggerExit(const TriggerContact& t) override {
        entries.push_back({'O', t.gameObject->name(), t.gameObject->layer(), {}, {}, Time::frameCount(), nullptr, nullptr, 0});
    }
    int count(char phase) const {
        int n = 0;
        for (const Entry& e : entries) {
            n += e.phase == phase ? 1 : 0;
        }
        return n;
    }
    // Returns a pointer into entries, or null if the phase was not heard. A later report can make
    // the vector grow and leave the pointer dangling, so use it before running more frames.
    const Entry* first(char phase) const {
        for (const Entry& e : entries) {
            if (e.phase == phase) {
                return &e;
            }
        }
        return nullptr;
    }
};

// Pushes what touches it away along +x at contact begin, as a bumper wall does.
struct Bumper : Component {
    // Signed speed change along x: a wall standing to the right of the ball needs a negative value
    // to send it back.
    float push = 5.0f;
    glm::vec3 velocityAtBegin{0.0f};
    void onCollisionEnter(const Collision& c) override {
        // Objects without a body, such as static geometry, have nothing to push.
        if (c.rigidbody) {
            velocityAtBegin = c.rigidbody->velocity();
            c.rigidbody->addForce({push, 0.0f, 0.0f}, ForceMode::VelocityChange);
        }
    }
};

// Listens to one phase only.
struct StayCounter : Component {
    int stays = 0;
    void onCollisionStay(const Collision&) override { ++stays; }
};
// Overrides the begin handler alone, so it shows that a component without stay or exit handlers
// still gets its begin reports.
struct EnterCounter : Component {
    int enters = 0;
    void onCollisionEnter(const Collision&) override { ++enters; }
};

// Records the body's velocity at each fixedUpdate, before that step's simulation.
struct VelocityProbe : Component {
    // One entry per physics step, so its size also serves as a step counter that tests can wait
    // on.
    std::vector<glm::vec3> seen;
    // The Rigidbody must sit on the same object, since the pointer is used without a check.
    void fixedUpdate() override { seen.push_back(gameObject().getComponent<Rigidbody>()->velocity()); }
};

class SystemTest : public ::testing::Test {
protected:
    // The frame time has to arrive through the constructor because the engine is built from it
    // before any test body runs. TwoStepFrames passes another value this way.
    explicit SystemTest(float frameTime = 1.0f / 60.0f) : engine(config(frameTime)) {}

    // Static because it runs in the constructor's initialiser list, while the fixture's engine
    // does not exist yet.
    static Engine::Config config(float frameTime) {
        Engine::Config c = engine::testing::testConfig();
        c.fixedFrameTime = frameTime;
        return c;
    }

    // No Rigidbody is added, which makes the floor static. The box is 1 high and centred at -0.5,
    // so its top lies at y = 0 and a ball of radius 0.5 rests with its centre at 0.5. The default
    // material has neither friction nor bounce, so nothing slows a sliding ball or makes a landing
    // report twice.
    GameObject* floor(const PhysicMaterial& m = {0.0f, 0.0f, 0.0f}) {
        GameObject* f = createObject("Floor");
        f->setLayer(kGround);
        f->transform().setPosition({0.0f, -0.5f, 0.0f});
        auto* box = f->addComponent<BoxCollider>();
        box->setSize({40.0f, 1.0f, 40.0f});
        box->setMaterial(m);
        return f;
    }
    GameObject* ball(const glm::vec3& at) {
        GameObject* b = createObject("Ball");
        b->setLayer(kBall);
        b->transform().setPosition(at);
        auto* rb = b->addComponent<Rigidbody>();
        rb->setMass(25.0f);
        auto* s = b->addComponent<SphereCollider>();
        s->setRadius(0.5f);
        s->setMaterial({0.0f, 0.0f, 0.0f});
        return b;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.runFrame();
        }
    }

    Engine engine;
};

TEST_F(SystemTest, AComponentListeningToOnePhaseHearsEveryReportOfIt) {
    floor();
    GameObject* b = ball({0.0f, 1.0f, 0.0f});
    const auto* log = b->addComponent<ContactLog>();
    const auto* stays = b->addComponent<StayCounter>();
    const auto* enters = b->addComponent<EnterCounter>();
    // The ball drops 0.5 m in about 0.32 s, or 16 steps, which leaves some 30 of the 50 steps for
    // stay reports.
    frames(60);
    EXPECT_GT(log->count('S'), 10);
    // Compared with the full listener's count rather than a fixed number, so the exact step of
    // landing does not matter.
    EXPECT_EQ(stays->stays, log->count('S'));
    EXPECT_EQ(enters->enters, log->count('B'));
    EXPECT_EQ(enters->enters, 1);
}

TEST_F(SystemTest, BodiesFallAndTheirTransformsFollow) {
    floor();
    GameObject* b = ball({0.0f, 3.0f, 0.0f});
    frames(150);
    ASSERT_NE(engine.system<PhysicsSystem>(), nullptr) << "installed by the first physics component";
    const Rigidbody* rb = b->getComponent<Rigidbody>();
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
    // Compared exactly: the transform has to hold the body's own position, with no smoothing
    // between steps.
    EXPECT_EQ(b->transform().position(), rb->position());
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
}

TEST_F(SystemTest, MovingTheTransformByHandMovesTheBody) {
    floor();
    GameObject* b = ball({0.0f, 0.5f, 0.0f});
    Rigidbody* rb = b->getComponent<Rigidbody>();
    frames(20);
    rb->setVelocity({2.0f, 0.0f, 0.0f});
    b->transform().setPosition({-5.0f, 2.5f, 1.0f}); // a pre-round reset
    // Two frames hold one or two steps. At 2 m/s that is 0.04 to 0.08 m from -5, which lies
    // between the two bounds below.
    frames(2);
    EXPECT_LT(b->transform().position().x, -4.8f);
    EXPECT_GT(b->transform().position().x, -5.0f) << "velocity kept through the teleport";
    EXPECT_LT(b->transform().position().y, 2.5f) << "falls from the new spot";
    EXPECT_NEAR(b->transform().position().z, 1.0f, 1e-4f);
}

TEST_F(SystemTest, ContactsReachBothObjectsEachFromItsOwnSide) {
    GameObject* f = floor();
    auto* floorLog = f->addComponent<ContactLog>();
    floorLog->setEnabled(false); // disabled components still hear contacts
    // A drop of 1 m ends at about sqrt(2 * 9.81) = 4.4 m/s, well over the 3 m/s asked of the
    // relative velocity below.
    GameObject* b = ball({0.0f, 1.5f, 0.0f});
    auto* ballLog = b->addComponent<ContactLog>();
    frames(60);

    ASSERT_EQ(ballLog->count('B'), 1);
    ASSERT_EQ(floorLog->count('B'), 1);
    // References into the logs' vectors: all checks through them come before the next frames()
    // call, which may add entries and move the storage.
    const ContactLog::Entry& seenByBall = *ballLog->first('B');
    const ContactLog::Entry& seenByFloor = *floorLog->first('B');
    EXPECT_EQ(seenByBall.other, "Floor");
    EXPECT_EQ(seenByBall.layer, kGround);
    EXPECT_EQ(seenByBall.otherBody, nullptr) << "static floor";
    EXPECT_EQ(seenByBall.self, b->getComponent<SphereCollider>());
    EXPECT_NEAR(seenByBall.normal.y, 1.0f, 1e-3f) << "pushes the ball up";
    EXPECT_GT(seenByBall.relativeVelocity.y, 3.0f) << "the floor comes up at the ball";
    EXPECT_GE(seenByBall.points, 1u);
    EXPECT_EQ(seenByFloor.other, "Ball");
    EXPECT_EQ(seenByFloor.layer, kBall);
    EXPECT_EQ(seenByFloor.otherBody, b->getComponent<Rigidbody>());
    EXPECT_NEAR(seenByFloor.normal.y, -1.0f, 1e-3f);
    // Each side gets the velocity of the other relative to itself, so the two values differ only
    // in sign.
    EXPECT_NEAR(seenByFloor.relativeVelocity.y, -seenByBall.relativeVelocity.y, 1e-5f);
    // The fall takes about 23 of the 50 steps, leaving roughly 27 at rest.
    EXPECT_GT(ballLog->count('S'), 20) << "stay every step while resting";
    EXPECT_EQ(ballLog->count('S'), floorLog->count('S'));

    // Upward at 6 m/s the ball rises about 0.1 m per step, so three frames are enough to break the
    // contact and send one exit to each side.
    b->getComponent<Rigidbody>()->setVelocity({0.0f, 6.0f, 0.0f});
    frames(3);
    EXPECT_EQ(ballLog->count('E'), 1);
    EXPECT_EQ(floorLog->count('E'), 1);
}

class TwoStepFrames : public SystemTest {
protected:
    TwoStepFrames() : SystemTest(0.04f) {} // two physics steps in every rendered frame
};

TEST_F(TwoStepFrames, CallbacksSeeTheRenderedFrameNumber) {
    floor();
    GameObject* b = ball({0.0f, 0.5f, 0.0f});
    auto* log = b->addComponent<ContactLog>();
    frames(10);
    // Counts reports by the frame number they carried. If the number advanced with every step,
    // each one would hold a single report and the check for two would fail.
    std::map<int, int> perFrame;
    for (const ContactLog::Entry& e : log->entries) {
        ++perFrame[e.frame];
    }
    ASSERT_GE(perFrame.size(), 8u);
    perFrame.erase(perFrame.begin()); // the first frame may hold a single step
    for (const auto& [frame, reports] : perFrame) {
        EXPECT_GE(reports, 2) << "frame " << frame << ": every step of the frame reports with its number";
    }
}

TEST_F(SystemTest, ForcesAddedInContactCallbacksActInTheNextStep) {
    GameObject* wall = createObject("Wall");
    wall->transform().setPosition({2.0f, 0.0f, 0.0f});
    wall->addComponent<BoxCollider>()->setSize({0.5f, 4.0f, 4.0f});
    auto* bumper = wall->addComponent<Bumper>();
    // The wall's near face is at 2 - 0.25 = 1.75, so the ball arrives from the left and is thrown
    // back towards -x.
    bumper->push = -5.0f;
    GameObject* b = ball({0.0f, 0.0f, 0.0f});
    Rigidbody* rb = b->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({1.5f, 0.0f, 0.0f}); // below the bounce threshold: stops at the wall
    auto* probe = b->addComponent<VelocityProbe>();
    auto* log = b->addComponent<ContactLog>();
    // The ball touches when its centre reaches 1.25, about 0.83 s or 50 frames away, so 120 is
    // only a bound against waiting for ever. Running one frame at a time stops right after the
    // contact begins, before another step can use up the push.
    for (int i = 0; i < 120 && log->count('B') == 0; ++i) {
        frames(1);
    }
    ASSERT_EQ(log->count('B'), 1);
    const std::size_t stepsBefore = probe->seen.size();
    // A frame of 1/60 s may hold no step of 0.02 s, so this waits for the probe to grow instead of
    // counting on a single frame.
    while (probe->seen.size() == stepsBefore) {
        frames(1);
    }
    // The probe holds the speed just before the step that applies the push, and the body now holds
    // the speed just after it. For a ball stopped by the wall that is 0 and then -5; had the push
    // acted in the callback's own step, the two would be equal.
    EXPECT_NEAR(probe->seen[stepsBefore].x, rb->velocity().x + 5.0f, 1e-4f) << "not yet applied in the callback's step";
    EXPECT_NEAR(rb->velocity().x, -5.0f + probe->seen[stepsBefore].x, 0.01f);
}

TEST_F(SystemTest, ACharacterHasAFloorColliderAndAWallCollider) {
    floor({0.6f, 0.6f, 0.0f});
    GameObject* t = createObject("Tenor");
    t->setLayer(kTenors);
    auto* rb = t->addComponent<Rigidbody>();
    rb->setMass(100.0f);
    // Turning about y only keeps the character upright and stops the foot sphere from rolling, so
    // the friction check below measures sliding.
    rb->setAngularFactor({0.0f, 1.0f, 0.0f});
    auto* feet = t->addComponent<SphereCollider>();
    feet->setRadius(0.3f);
    // Centre and radius are both 0.3, so the sphere's lowest point is the object's own origin and
    // a standing character has y = 0.
    feet->setCenter({0.0f, 0.3f, 0.0f});
    feet->setMaterial({0.6f, 0.1f, 0.0f});
    auto* body = t->addComponent<CapsuleCollider>();
    body->setRadius(0.6f);
    body->setHeight(1.4f);
    // The capsule reaches from 1.0 - 0.7 = 0.3 to 1.7, clear of the ground, which leaves the feet
    // as the only floor contact.
    body->setCenter({0.0f, 1.0f, 0.0f});
    auto* log = t->addComponent<ContactLog>();
    frames(30);
    ASSERT_GE(log->count('B'), 1);
    EXPECT_EQ(log->first('B')->self, feet) << "only the floor collider rests on the ground";
    EXPECT_NEAR(t->transform().position().y, 0.0f, 0.02f);

    // Stunned: this character's floor friction drops; it slides further than an unstunned one.
    rb->setVelocity({3.0f, 0.0f, 0.0f});
    // Six frames are about 0.1 s. Friction 0.6 takes 0.6 * 9.81 * 0.1 = 0.59 m/s off, and 0.3
    // takes half of that, so the second run should end about 0.29 faster.
    frames(6);
    const float normal = rb->velocity().x;
    // The material is changed in place on a collider already in the world, so later steps must
    // read the current value and not one stored when the shape was made.
    feet->material().dynamicFriction = 0.0f;
    rb->setVelocity({3.0f, 0.0f, 0.0f});
    frames(6);
    EXPECT_GT(rb->velocity().x, normal + 0.2f) << "average 0.3 instead of 0.6";
}

TEST_F(SystemTest, CollidersOnChildObjectsReportToBothObjects) {
    floor();
    GameObject* root = createObject("Cart");
    root->transform().setPosition({0.0f, 1.0f, 0.0f});
    root->addComponent<Rigidbody>()->setMass(10.0f);
    auto* rootLog = root->addComponent<ContactLog>();
    // The wheel gets a collider but no body of its own, so its shape belongs to the body on the
    // parent.
    GameObject* wheel = createObject("Wheel", &root->transform());
    wheel->transform().setLocalPosition({0.0f, -0.5f, 0.0f});
    wheel->addComponent<SphereCollider>()->setRadius(0.25f);
    auto* wheelLog = wheel->addComponent<ContactLog>();
    frames(60);
    EXPECT_EQ(wheelLog->count('B'), 1);
    EXPECT_EQ(rootLog->count('B'), 1);
    // The wheel hangs 0.5 below the root and has radius 0.25, so the root comes to rest 0.75 above
    // the floor.
    EXPECT_NEAR(root->transform().position().y, 0.75f, 0.02f) << "the wheel carries the cart";
    EXPECT_EQ(wheel->getComponent<SphereCollider>()->attachedRigidbody(), root->getComponent<Rigidbody>());
}

TEST_F(SystemTest, TriggerZonesReportEnterAndExit) {
    GameObject* zone = createObject("PenaltyArea");
    zone->transform().setPosition({3.0f, 0.0f, 0.0f});
    auto* box = zone->addComponent<BoxCollider>();
    box->setSize({2.0f, 2.0f, 2.0f});
    box->setTrigger(true);
    auto* zoneLog = zone->addComponent<ContactLog>();
    GameObject* b = ball({0.0f, 0.0f, 0.0f});
    auto* ballLog = b->addComponent<ContactLog>();
    Rigidbody* rb = b->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({6.0f, 0.0f, 0.0f});
    // The zone spans x = 2 to 4. With radius 0.5 the ball enters at 1.5 after 0.25 s and is out at
    // 4.5 after 0.75 s, well within 1.5 s.
    frames(90);
    // The size of the whole log is checked, so a solid contact reported by mistake would fail here
    // as well.
    ASSERT_EQ(zoneLog->entries.size(), 2u);
    EXPECT_EQ(zoneLog->entries[0].phase, 'I');
    EXPECT_EQ(zoneLog->entries[0].other, "Ball");
    EXPECT_EQ(zoneLog->entries[1].phase, 'O');
    ASSERT_EQ(ballLog->entries.size(), 2u);
    EXPECT_EQ(ballLog->entries[0].other, "PenaltyArea");
    EXPECT_NEAR(rb->velocity().x, 6.0f, 1e-4f) << "a trigger does not push";
}

TEST_F(SystemTest, KinematicBodiesFollowTheirMoves) {
    floor();
    GameObject* pusher = createObject("Pusher");
    pusher->transform().setPosition({-2.0f, 0.5f, 0.0f});
    auto* rb = pusher->addComponent<Rigidbody>();
    rb->setKinematic(true);
    pusher->addComponent<BoxCollider>()->setSize({1.0f, 1.0f, 2.0f});
    GameObject* b = ball({0.0f, 0.5f, 0.0f});
    frames(5);
    for (int i = 0; i < 60; ++i) {
        rb->movePosition(rb->position() + glm::vec3(0.05f, 0.0f, 0.0f));
        frames(1);
    }
    // Gravity must not pull a kinematic body, and the moves change x only, so the height stays as
    // it was set.
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-5f);
    EXPECT_GT(pusher->transform().position().x, 0.0f);
    // Half the box plus the ball's radius is 1.0 between centres while they touch; 0.9 leaves some
    // room for overlap.
    EXPECT_GT(b->transform().position().x, pusher->transform().position().x + 0.9f) << "pushed ahead";
}

TEST_F(SystemTest, DeactivatedObjectsLeaveThePhysicsWorld) {
    floor();
    GameObject* b = ball({0.0f, 0.5f, 0.0f});
    frames(10);
    b->setActive(false);
    frames(10);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f) << "frozen while inactive";
    b->setActive(true);
    // Moved after being switched on again, so the body must start from this position and not from
    // the one it had when it left the world.
    b->transform().setPosition({0.0f, 4.0f, 0.0f});
    frames(120);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
    destroy(b);
    frames(3);
    // Static colliders count as bodies in the world too, so 1 means the ball is gone and the floor
    // stays.
    EXPECT_EQ(engine.system<PhysicsSystem>()->world().bodies().size(), 1u) << "the floor is left";
}

TEST_F(SystemTest, StaticGeometryMovedByHandMovesInTheWorld) {
    GameObject* f = floor();
    GameObject* b = ball({0.0f, 0.5f, 0.0f});
    frames(10);
    // The floor is 40 deep, so it now covers z = 80 to 120 and nothing lies under the ball. Having
    // no Rigidbody, it shows that colliders alone also follow their transform, and that a resting
    // ball notices its support is gone.
    f->transform().setPosition({0.0f, -0.5f, 100.0f}); // the floor leaves
    frames(30);
    EXPECT_LT(b->transform().position().y, 0.0f);
}

TEST_F(SystemTest, ColliderBoundsAreInWorldSpace) {
    GameObject* goal = createObject("Goal");
    goal->transform().setPosition({10.0f, 1.0f, 0.0f});
    goal->transform().setLocalScale({2.0f, 1.0f, 1.0f});
    goal->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto* box = goal->addComponent<BoxCollider>();
    box->setSize({1.0f, 2.0f, 3.0f});
    box->setCenter({0.5f, 0.0f, 0.0f});
    // Read before any frame has run, so the bounds must come from the current transform and not
    // from a finished step.
    const Aabb a = box->bounds();
    // Size (2, 2, 3) after scale, turned 90 degrees about y: x and z swap; centre offset (1,0,0) turns to (0,0,-1).
    EXPECT_NEAR(a.center().x, 10.0f, 1e-4f);
    EXPECT_NEAR(a.center().z, -1.0f, 1e-4f);
    EXPECT_NEAR(a.size().x, 3.0f, 1e-4f);
    EXPECT_NEAR(a.size().y, 2.0f, 1e-4f);
    EXPECT_NEAR(a.size().z, 2.0f, 1e-4f);
    // The query below searches the physics world, so a frame is run first to bring the new
    // collider into it.
    frames(1);
    const auto found = engine.system<PhysicsSystem>()->overlapAabb(a);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], box);
}

TEST_F(SystemTest, StaticMeshFloorHoldsABall) {
    GameObject* ground = createObject("Ground");
    auto* mesh = ground->addComponent<MeshCollider>();
    // Both triangles are wound so that their normals point up: for 0, 2, 1 the edges (20,0,20) x
    // (20,0,0) give +y. The ball lands on that side.
    mesh->setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    GameObject* b = ball({0.0f, 2.0f, 0.0f});
    frames(120);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f);
}

TEST_F(SystemTest, TemplatesConfigureBodiesAndColliders) {
    const Template tpl(nlohmann::json::parse(R"({
        "name": "Ball", "layer": 9, "position": [0, 3, 0],
        "components": [
            {"type": "Rigidbody", "mass": 25, "drag": 1.1, "angularDrag": 0.35, "maxAngularVelocity": 20,
             "angularFactor": [1, 1, 1]},
            {"type": "SphereCollider", "radius": 0.4, "bounciness": 0.6, "dynamicFriction": 0.3,
             "staticFriction": 0.35, "center": [0, 0, 0]}
        ]})"),
                       "test ball");
    ASSERT_NE(tpl.root(), nullptr);
    // Changed after parsing and before instantiate, so the copy must take 18 from the live
    // component and not 20 from the JSON.
    tpl.root()->getComponent<Rigidbody>()->setMaxAngularVelocity(18.0f); // start-up tuning on the template
    GameObject* copy = instantiate(tpl);
    const auto* rb = copy->getComponent<Rigidbody>();
    const auto* sphere = copy->getComponent<SphereCollider>();
    ASSERT_NE(rb, nullptr);
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 25.0f);
    EXPECT_FLOAT_EQ(rb->drag(), 1.1f);
    EXPECT_FLOAT_EQ(rb->maxAngularVelocity(), 18.0f);
    EXPECT_FLOAT_EQ(sphere->radius(), 0.4f);
    EXPECT_FLOAT_EQ(sphere->material().bounciness, 0.6f);
    EXPECT_FLOAT_EQ(sphere->material().staticFriction, 0.35f);
    frames(3);
    EXPECT_TRUE(rb->isSimulated());
    EXPECT_FALSE(tpl.root()->getComponent<Rigidbody>()->isSimulated()) << "prototypes stay out of the world";
}

TEST(PhysicsLayersFile, SystemReadsTheMatrixFromTheAssets) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(BUMPBALL_TEST_TMP) / "layers-assets";
    fs::create_directories(root / "physics");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the engine below reads it.
    std::ofstream(root / "physics" / "layers.json") << R"({"layers": {"Ground": 8, "Ball": 9}, "ignore": [["Ground", "Ball"]]})";
    Engine eng(engine::testing::testConfig(root));
    GameObject* f = createObject("Floor");
    f->setLayer(kGround);
    f->addComponent<BoxCollider>()->setSize({10.0f, 1.0f, 10.0f});
    GameObject* b = createObject("Ball");
    b->setLayer(kBall);
    b->transform().setPosition({0.0f, 1.0f, 0.0f});
    b->addComponent<Rigidbody>();
    b->addComponent<SphereCollider>();
    // One second of free fall is about 4.9 m, so a ball that passes through the floor ends far
    // below the -1 checked here.
    for (int i = 0; i < 60; ++i) {
        eng.runFrame();
    }
    EXPECT_FALSE(eng.system<PhysicsSystem>()->layers().collides(kGround, kBall));
    EXPECT_LT(b->transform().position().y, -1.0f) << "Ground and Ball do not meet";
}

TEST(PhysicsLayersFile, ShippedMatrixNamesTheGameLayers) {
    // Reads the matrix the game ships with, so renaming or renumbering a layer there shows up
    // here.
    const LayerMatrix m = LayerMatrix::fromFile(std::string(BUMPBALL_ASSETS_DIR) + "/physics/layers.json");
    EXPECT_EQ(m.layerByName("Ground"), kGround);
    EXPECT_EQ(m.layerByName("Ball"), kBall);
    EXPECT_EQ(m.layerByName("Tenors"), kTenors);
    EXPECT_TRUE(m.collides(kTenors, kBall));
    EXPECT_TRUE(m.collides(kTenors, kTenors));
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

// A hull body crossing a zone much larger than itself: in once, out once, and nothing in
// between while it is deep inside; the zone never pushes it. Box and round zones alike.
TEST_F(SystemTest, AHullCrossingABigZoneEntersAndLeavesOnce) {
    for (const bool round : {false, true}) {
        SCOPED_TRACE(round ? "round zone" : "box zone");
        GameObject* zone = createObject("PenaltyArea");
        // Both zone shapes reach from x = 3 to 9, and the crate moves along the line through their
        // centres, so the same timing holds for box and sphere.
        zone->transform().setPosition({6.0f, 0.0f, 0.0f});
        if (round) {
            auto* sphere = zone->addComponent<SphereCollider>();
            sphere->setRadius(3.0f);
            sphere->setTrigger(true);
        } else {
            auto* box = zone->addComponent<BoxCollider>();
            box->setSize({6.0f, 4.0f, 6.0f});
            box->setTrigger(true);
        }
        auto* zoneLog = zone->addComponent<ContactLog>();
        GameObject* crate = createObject("Crate");
        auto* rb = crate->addComponent<Rigidbody>();
        rb->setUseGravity(false);
        auto* mesh = crate->addComponent<MeshCollider>();
        std::vector<glm::vec3> corners;
        for (int i = 0; i < 8; ++i) {
            // The three bits of i choose the sign on x, y and z, which yields all eight corners: i
            // = 5 gives (0.4, -0.4, 0.4).
            corners.push_back({(i & 1) ? 0.4f : -0.4f, (i & 2) ? 0.4f : -0.4f, (i & 4) ? 0.4f : -0.4f});
        }
        mesh->setMesh(corners, {});
        mesh->setConvex(true);
        rb->setVelocity({4.0f, 0.0f, 0.0f});
        int framesInside = 0;
        for (int i = 0; i < 200; ++i) {
            frames(1);
            // Counts the frames that end with an enter still waiting for its exit.
            framesInside += zoneLog->count('I') > zoneLog->count('O') ? 1 : 0;
        }
        ASSERT_EQ(zoneLog->entries.size(), 2u);
        EXPECT_EQ(zoneLog->entries[0].phase, 'I');
        EXPECT_EQ(zoneLog->entries[1].phase, 'O');
        // 6.8 m of overlap at 4 m/s: about 1.7 s.
        EXPECT_NEAR(framesInside, 102, 6);
        EXPECT_NEAR(rb->velocity().x, 4.0f, 1e-4f) << "a zone does not push";
        destroy(zone);
        destroy(crate);
        // Both rounds share one engine, so the old zone and crate must be out of the world before
        // the next pair is built in the same place.
        frames(1);
    }
}

TEST_F(SystemTest, ConvexMeshOnAMovingBodyRestsOnItsHull) {
    floor();
    GameObject* crate = createObject("Crate");
    crate->transform().setPosition({0.0f, 2.0f, 0.0f});
    crate->addComponent<Rigidbody>()->setMass(10.0f);
    auto* mesh = crate->addComponent<MeshCollider>();
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) {
        corners.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    }
    // The index list is empty because a convex hull is built from the points alone.
    mesh->setMesh(corners, {});
    mesh->setConvex(true);
    frames(120);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    const Aabb box = mesh->bounds();
    // Also shows that the crate lies flat: a tilted unit cube would have wider world bounds.
    EXPECT_NEAR(box.size().x, 1.0f, 1e-3f);
}

} // namespace
} // namespace engine::test
