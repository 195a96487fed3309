// Forces of the one-button model, the spin limit, ball kicks and bumps between characters.
#include "CharacterWorld.h"

#include "engine/physics/SphereCollider.h"

#include <glm/geometric.hpp>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

engine::ContactPoint at(const glm::vec3& p) { return engine::ContactPoint{p, glm::vec3(0.0f), 0.0f}; }

engine::Rigidbody* body(PhysicsCharacter* pc) { return pc->m_body.get(); }

TEST(PhysicsCharacterMaths, ForceNeededToTargetIsTheDifference) {
    EXPECT_EQ(PhysicsCharacter::getForceNeededToTarget({1, 2, 3}, {0, 0, 0}), glm::vec3(-1, -2, -3));
}

TEST_F(CharacterWorld, SettingsAreCopiedWhenTheCharacterIsMade) {
    PhysicsSettings::moveForce = 55;
    PhysicsSettings::tenorMass = 120;
    PhysicsSettings::tenorFloorDynamiceFriction = 0.4f;
    PhysicsSettings::tenorBounciness = 0.3f;
    PhysicsCharacter* a = spawn({0, 0, 0});
    PhysicsSettings::moveForce = 10;
    PhysicsCharacter* b = spawn({5, 0, 0});
    EXPECT_EQ(a->moveForce, 55);
    EXPECT_EQ(b->moveForce, 10);
    EXPECT_EQ(body(a)->mass(), 120);
    EXPECT_EQ(a->tenorFloor->material().dynamicFriction, 0.4f);
    EXPECT_EQ(a->tenorWall->material().bounciness, 0.3f);
    EXPECT_NE(a->tenorFloor.get(), a->tenorWall.get());
    a->onStunned();
    EXPECT_FLOAT_EQ(a->tenorFloor->material().dynamicFriction, 0.4f * 0.8f);
    EXPECT_EQ(b->tenorFloor->material().dynamicFriction, 0.4f) << "each character has its own material";
    a->onStunEnd();
    EXPECT_EQ(a->tenorFloor->material().dynamicFriction, 0.4f);
}

TEST_F(CharacterWorld, SpinLimitFallsFromItsTopToItsRestOverTwoSeconds) {
    PhysicsCharacter* pc = spawn({0, 0, 0});
    eng->runFrame();
    play(pc);
    EXPECT_FLOAT_EQ(pc->currentRotationSpeed, 5.5f);
    EXPECT_FLOAT_EQ(body(pc)->maxAngularVelocity(), 5.5f);
    struct Sample {
        float at;
        float limit;
    };
    float t = 0.0f;
    for (const Sample s : {Sample{0.5f, 5.0f}, Sample{1.0f, 4.5f}, Sample{2.0f, 3.5f}, Sample{3.0f, 3.5f}}) {
        seconds(s.at - t);
        t = s.at;
        EXPECT_NEAR(pc->currentRotationSpeed, s.limit, 0.02f) << "at " << s.at << " s";
        // The body's own limit is written at each step, so it trails by up to a frame.
        EXPECT_NEAR(body(pc)->maxAngularVelocity(), pc->currentRotationSpeed, 0.04f);
        EXPECT_LE(std::abs(body(pc)->angularVelocity().y), body(pc)->maxAngularVelocity() + 1e-4f);
    }
    // Spinning at the limit, in the sense of dirMultiplier (+y is clockwise from above).
    EXPECT_NEAR(body(pc)->angularVelocity().y, 3.5f * pc->dirMultiplier, 0.05f);
}

TEST_F(CharacterWorld, HoldingTheButtonStopsTheSpinWithinOneStepAndDrivesStraight) {
    PhysicsCharacter* pc = spawn({0, 0, 0});
    eng->runFrame();
    play(pc);
    seconds(1.0f);
    ASSERT_GT(std::abs(body(pc)->angularVelocity().y), 3.0f);
    pc->buttonPressed();
    steps(1);
    EXPECT_NEAR(body(pc)->angularVelocity().y, 0.0f, 1e-4f);
    const glm::vec3 facing = pc->transform().forward();
    steps(25);
    EXPECT_NEAR(glm::dot(pc->transform().forward(), facing), 1.0f, 1e-4f) << "no turning while driving";
    const glm::vec3 v = body(pc)->velocity();
    EXPECT_GT(glm::dot(v, facing), 3.0f);
    EXPECT_NEAR(glm::length(v - facing * glm::dot(v, facing)), 0.0f, 0.01f) << "straight along the facing";

    const bool before = pc->isTurningClockwise;
    pc->buttonReleased();
    EXPECT_EQ(pc->isTurningClockwise, !before);
    EXPECT_FLOAT_EQ(pc->currentRotationSpeed, 5.5f);
    EXPECT_FLOAT_EQ(pc->targetRotationSpeed, 3.5f);
}

TEST_F(CharacterWorld, SpinLimitTable) {
    PhysicsCharacter* pc = spawn({2, 0, 2});
    eng->runFrame();
    play(pc);
    pc->buttonPressed();
    EXPECT_EQ(pc->currentRotationSpeed, 0.0f);
    pc->stun(0);
    EXPECT_EQ(pc->currentRotationSpeed, 0.0f);
    pc->onStunEnd();
    EXPECT_EQ(body(pc)->maxAngularVelocity(), 5.5f);
    EXPECT_EQ(pc->targetRotationSpeed, 3.5f);
    pc->onRoundEnd();
    EXPECT_EQ(pc->currentRotationSpeed, 0.0f);
    EXPECT_FALSE(pc->roundActive);

    pc->onRoundStart();
    GameController::preRoundEvent.raise();
    EXPECT_EQ(pc->currentRotationSpeed, 3.5f);
    EXPECT_EQ(pc->targetRotationSpeed, 3.5f);
    EXPECT_EQ(body(pc)->maxAngularVelocity(), 5.5f) << "the body keeps what the stun end set";
    EXPECT_FALSE(pc->isTurningClockwise) << "spawn quadrant wins over the spin";

    pc->setEnabled(false);
    EXPECT_EQ(pc->currentRotationSpeed, 0.0f);
    pc->setEnabled(true);
    pc->onRoundStart();
    pc->buttonReleased();
    pc->setEnabled(false);
    pc->buttonReleased();
    EXPECT_EQ(pc->currentRotationSpeed, 0.0f) << "a release while disabled sets 0";
}

// Kicks with a free ball hanging in the air (no gravity, so only the kick moves it).
class Kick : public CharacterWorld {
protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        kicker = spawn({0, 0, 0});
        engine::GameObject* b = engine::createObject("Ball");
        b->setLayer(Layers::Ball);
        b->transform().setPosition({0, 5, 0});
        ball = b->addComponent<engine::Rigidbody>();
        ball->setMass(25);
        ball->setUseGravity(false);
        b->addComponent<engine::SphereCollider>()->setRadius(0.5f);
        eng->runFrame();
        play(kicker);
        kicker->setRotateSpeed(0); // stands still, facing +z
    }

    engine::Collision touch(const glm::vec3& point) const {
        engine::Collision c;
        c.gameObject = &ball->gameObject();
        c.rigidbody = ball;
        c.layer = Layers::Ball;
        c.contacts.push_back(at(point));
        return c;
    }

    // Ball speed gained from one contact, after the next step (the ball's drag taken out).
    float kickOf(const glm::vec3& point) {
        ball->setVelocity(glm::vec3(0.0f));
        kicker->onCollisionEnter(touch(point));
        steps(1);
        return glm::length(ball->velocity()) / (1.0f - ball->drag() * engine::Time::fixedDeltaTime());
    }

    PhysicsCharacter* kicker = nullptr;
    engine::Rigidbody* ball = nullptr;
};

struct KickCase {
    const char* what;
    glm::vec3 point;
    float speed; // impulse / ball mass
};

TEST_F(Kick, ByWhereTheBallWasHit) {
    // A dead-centre hit kicks with 100, a glancing one with 90; behind or beyond 90 degrees nothing.
    const KickCase cases[] = {
        {"straight ahead", {0, 0, 0.8f}, 100.0f / 25.0f},
        {"behind", {0, 0.5f, -0.8f}, 0.0f},
        {"beside", {0.8f, 0.5f, 0}, 0.0f},
    };
    for (const KickCase& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        kicker->lastContactFrame = -1;
        const float speed = kickOf(c.point);
        if (c.speed == 0.0f) {
            EXPECT_EQ(speed, 0.0f);
        }
        EXPECT_EQ(played(AudioID::BallKick), 1) << "the kick sound plays either way";
    }
    kicker->lastContactFrame = -1;
    EXPECT_NEAR(kickOf({0, 0, 0.8f}), 4.0f, 0.01f);
    // At 45 degrees |n.x| is 0.707: t = 0, so the glancing strength, along the line to the ball.
    kicker->lastContactFrame = -1;
    ball->setVelocity(glm::vec3(0.0f));
    const glm::vec3 side = glm::normalize(glm::vec3(1, 0, 1)) * 0.8f;
    kicker->onCollisionEnter(touch(side));
    steps(1);
    const glm::vec3 v = ball->velocity() / (1.0f - ball->drag() * engine::Time::fixedDeltaTime());
    EXPECT_NEAR(glm::length(v), 90.0f / 25.0f * std::sqrt(0.5f), 0.01f);
    EXPECT_NEAR(glm::dot(glm::normalize(v), glm::normalize(side)), 1.0f, 1e-4f);
}

TEST_F(Kick, TheKickersSpeedAddsIn) {
    EXPECT_NEAR(kickOf({0, 0, 0.8f}), 4.0f, 0.01f);
    EXPECT_EQ(GoalTracker::lastKicked.get(), nullptr) << "a spinning character is not the kicker";
    kicker->buttonDown = true;
    kicker->lastContactFrame = -1;
    body(kicker)->setVelocity({0, 0, 2});
    kicker->fixedUpdate(); // reads the velocity as at the end of a step handler
    ASSERT_EQ(kicker->lastFrameVelocity(), glm::vec3(0, 0, 2));
    // kick 100 + vel 2 * 25 * 1, projected on the line to the ball, plus vel once more.
    EXPECT_NEAR(kickOf({0, 0, 0.8f}), (100.0f + 50.0f + 50.0f) / 25.0f, 0.01f);
    EXPECT_EQ(GoalTracker::lastKicked.get(), &kicker->transform()) << "driving into the ball names the kicker";
}

TEST_F(Kick, OneKickPerRenderedFrame) {
    ball->setVelocity(glm::vec3(0.0f));
    kicker->onCollisionEnter(touch({0, 0, 0.8f}));
    kicker->onCollisionEnter(touch({0, 0, 0.8f}));
    EXPECT_EQ(played(AudioID::BallKick), 2);
    steps(1);
    EXPECT_NEAR(glm::length(ball->velocity()), 4.0f * (1.0f - 1.0f * 0.02f * ball->drag()), 0.01f);
    EXPECT_NEAR(kickOf({0, 0, 0.8f}), 4.0f, 0.01f) << "a later frame kicks again";
}

TEST_F(Kick, NoKickWhileStunnedOrOutsideARound) {
    kicker->stun(1);
    EXPECT_EQ(kickOf({0, 0, 0.8f}), 0.0f);
    EXPECT_EQ(played(AudioID::BallKick), 1);
    kicker->onRoundEnd();
    kicker->lastContactFrame = -1;
    sounds.clear();
    EXPECT_EQ(kickOf({0, 0, 0.8f}), 0.0f);
    EXPECT_EQ(played(AudioID::BallKick), 0) << "outside a round contacts are silent";
}

// Two characters meeting. Contacts are handed in directly at pivot height, so the numbers stay
// round: a centred contact gives a bump strength of 300 + 200 * 0.5 = 400 plus 250 * 0.9 per
// unit of speed, a fifth of that with the button up.
struct MeetingCase {
    const char* what;
    float speedA;   // along A's facing (+z)
    bool buttonA;
    bool stunnedA;
    float yawB;     // B stands at (0, 0, 2); 180 faces A
    float speedB;   // along B's facing
    bool buttonB;
    float stunA;    // stun time A takes (-1: pushed, 0: none)
    int codeA;
    float stunB;
    int codeB;
    float shoveOnA; // impulse along +z that A receives
    float shoveOnB;
};

class Meeting : public CharacterWorld, public ::testing::WithParamInterface<MeetingCase> {};

TEST_P(Meeting, BumpAndStun) {
    const MeetingCase& c = GetParam();
    PhysicsCharacter* a = spawn({0, 0, 0});
    PhysicsCharacter* b = spawn({0, 0, 2}, c.yawB);
    steps(1);
    play(a);
    play(b);
    for (PhysicsCharacter* pc : {a, b}) {
        pc->setRotateSpeed(0);
        body(pc)->setUseGravity(false);
    }
    body(a)->setVelocity(a->transform().forward() * c.speedA);
    body(b)->setVelocity(b->transform().forward() * c.speedB);
    a->fixedUpdate();
    b->fixedUpdate();
    for (PhysicsCharacter* pc : {a, b}) {
        body(pc)->setVelocity(glm::vec3(0.0f));
    }
    if (c.stunnedA) {
        a->stun(0);
    }
    a->buttonDown = c.buttonA;
    b->buttonDown = c.buttonB;

    const engine::ContactPoint contact = at({0, 0, 1});
    a->handleContactToTenor(contact, *b->tenorWall);
    b->handleContactToTenor(contact, *a->tenorWall);

    const auto expectStun = [](PhysicsCharacter* pc, float stun, int code, bool wasStunned) {
        if (stun < 0.0f) {
            EXPECT_TRUE(pc->isStunned());
            EXPECT_EQ(pc->stunDirection, -1);
            EXPECT_FLOAT_EQ(pc->stunLeft, 0.15f);
        } else if (stun > 0.0f) {
            EXPECT_TRUE(pc->isStunned());
            EXPECT_EQ(pc->stunDirection, code);
            EXPECT_NEAR(pc->stunLeft, stun, 1e-4f);
        } else if (!wasStunned) {
            EXPECT_FALSE(pc->isStunned());
        } else {
            EXPECT_FLOAT_EQ(pc->stunLeft, 0.15f) << "the running stun goes on unchanged";
        }
    };
    {
        SCOPED_TRACE("A");
        expectStun(a, c.stunA, c.codeA, c.stunnedA);
    }
    {
        SCOPED_TRACE("B");
        expectStun(b, c.stunB, c.codeB, false);
    }
    a->setEnabled(false); // no drive of their own in the measuring step
    b->setEnabled(false);
    steps(1);
    // Impulse / mass, less one step of drag (3 per second) and the floor's friction.
    const float keep = 1.0f - 3.0f * engine::Time::fixedDeltaTime();
    EXPECT_NEAR(body(a)->velocity().z, c.shoveOnA / 100.0f * keep, 0.15f);
    EXPECT_NEAR(body(b)->velocity().z, c.shoveOnB / 100.0f * keep, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(
    HeadOnAndSideOn, Meeting,
    ::testing::Values(
        // 850 against 80: B is stunned for the longest time (770 / 750 clamps to 1), hit in front;
        // A shoves with (1 + 1) * 850, capped at 1500, and shows the push.
        MeetingCase{"head-on, A drives at 2 into B standing", 2, true, false, 180, 0, false, -1, 0, 1.0f, 3, 0, 1500},
        // 625 each: both shove with 2 * 625, both show the push, nobody is stunned.
        MeetingCase{"head-on, both drive at 1", 1, true, false, 180, 1, true, -1, 0, -1, 0, -1250, 1250},
        // 850 against 625: B stunned 0.15 + 0.85 * 225 / 750.
        MeetingCase{"head-on, 2 against 1", 2, true, false, 180, 1, true, -1, 0, 0.15f + 0.85f * 0.3f, 3, 0, 1500},
        // B shows its side: its own strength is 0; stunned 0.15 + 0.85 * 625 / 750, hit on its right.
        MeetingCase{"side-on, A drives at 1 into B's side", 1, true, false, 90, 0, false, -1, 0,
                    0.15f + 0.85f * 625.0f / 750.0f, 1, 0, 1250},
        // A stunned does not shove; B's 80 counts half for it (40, below 100): no new stun. Seen
        // from B, A still comes in with 850, so B is stunned and shoves nobody either.
        MeetingCase{"head-on, A stunned, B standing", 2, true, true, 180, 0, false, 0, 0, 1.0f, 3, 0, 0}),
    [](const ::testing::TestParamInfo<MeetingCase>& meeting) {
        std::string name;
        for (const char* p = meeting.param.what; *p; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST_F(CharacterWorld, AStunnedCharacterTakesHalf) {
    PhysicsCharacter* a = spawn({0, 0, 0});
    PhysicsCharacter* b = spawn({0, 0, 2}, 180);
    eng->runFrame();
    play(a);
    play(b);
    body(b)->setVelocity({0, 0, -2});
    b->fixedUpdate();
    b->buttonDown = true;
    const engine::ContactPoint contact = at({0, 0, 1});
    a->handleContactToTenor(contact, *b->tenorWall);
    ASSERT_TRUE(a->isStunned());
    const float fresh = a->stunLeft; // 850 - 80 = 770: the longest stun
    EXPECT_NEAR(fresh, 1.0f, 1e-4f);
    a->handleContactToTenor(contact, *b->tenorWall);
    // Stunned, its own strength is 0 and B's 850 counts half: 0.15 + 0.85 * 425 / 750.
    EXPECT_NEAR(a->stunLeft, 0.15f + 0.85f * 425.0f / 750.0f, 1e-4f);
}

TEST_F(CharacterWorld, ContactSoundsByLayerOnlyDuringARound) {
    PhysicsCharacter* pc = spawn({0, 0, 0});
    eng->runFrame();
    engine::Collision wall;
    wall.layer = Layers::defaultLayer;
    wall.contacts.push_back(at({0, 1, 1}));
    pc->onCollisionEnter(wall);
    EXPECT_EQ(played(AudioID::Bump3), 0);
    play(pc);
    pc->onCollisionEnter(wall);
    EXPECT_EQ(played(AudioID::Bump3), 1);
}

} // namespace
