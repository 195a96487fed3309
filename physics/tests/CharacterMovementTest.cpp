// The one-button model: turning direction per round, button edges, stun and push.
#include "CharacterWorld.h"

namespace {

// A bare CharacterMovement on an empty object, without template, body or floor. The three counters
// tell push, stun and stun end apart, and one frame runs before each test.
class Movement : public CharacterWorld {
protected:
    void SetUp() override {
        withFloor = false;
        CharacterWorld::SetUp();
        object = engine::createObject("Mover");
        m = object->addComponent<CharacterMovement>();
        m->pushEvent.add(this, [this] { pushes++; });
        m->stunnedEvent.add(this, [this] { stuns++; });
        m->stunEndEvent.add(this, [this] { stunEnds++; });
        eng->runFrame();
    }

    engine::GameObject* object = nullptr;
    CharacterMovement* m = nullptr;
    int pushes = 0;
    int stuns = 0;
    int stunEnds = 0;
};

struct QuadrantCase {
    glm::vec3 position;
    bool clockwise;
};

// Clockwise means that x and z lie on different sides of zero, with zero counted as positive: (0,
// -2) and (-3, 0) turn clockwise, (0, 0) does not. Height plays no part.
TEST_F(Movement, NewRoundTurnsBySpawnQuadrant) {
    const QuadrantCase cases[] = {
        {{3, 0, 2}, false}, {{-3, 0, 2}, true}, {{-3, 0, -2}, false}, {{3, 0, -2}, true},
        {{0, 0, 0}, false}, {{0, 0, -2}, true}, {{-3, 0, 0}, true},   {{3, 7, 0}, false},
    };
    for (const QuadrantCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << "," << c.position.z);
        object->transform().setPosition(c.position);
        // Starts from the opposite state, so a handler that changes nothing fails.
        m->isTurningClockwise = !c.clockwise;
        m->dirMultiplier = c.clockwise ? -1.0f : 1.0f;
        stunEnds = 0;
        GameController::preRoundEvent.raise();
        EXPECT_EQ(m->isTurningClockwise, c.clockwise);
        EXPECT_EQ(m->dirMultiplier, c.clockwise ? 1.0f : -1.0f);
        EXPECT_EQ(stunEnds, 1) << "the reset ends a stun even when none runs";
    }
}

struct StunPointCase {
    glm::vec3 point;
    int direction;
};

// For x < 0, a z below x gives 0, equal gives 3 and above gives 2. For x > 0 the same order gives
// 1, 0 and 3. On x = 0, z up to 0 gives 0 and above gives 3. The y of 9 changes nothing.
TEST(StunDirection, SplitByTheSideAndTheDiagonal) {
    const StunPointCase cases[] = {
        {{-0.5f, 0, 0.5f}, 2},  {{-0.5f, 0, -0.7f}, 0}, {{-0.5f, 0, -0.5f}, 3}, {{-0.5f, 0, -0.2f}, 2},
        {{0, 0, 0}, 0},         {{0, 0, -1}, 0},         {{0, 0, 1}, 3},          {{0.5f, 0, 0.2f}, 1},
        {{0.5f, 0, 0.5f}, 0},   {{0.5f, 0, 0.7f}, 3},    {{0.5f, 0, -3}, 1},      {{0.5f, 9, 0.2f}, 1},
    };
    for (const StunPointCase& c : cases) {
        EXPECT_EQ(CharacterMovement::stunDirectionFor(c.point), c.direction)
            << c.point.x << "," << c.point.y << "," << c.point.z;
    }
}

// The flip comes with the release, and dirMultiplier follows it: 1 for clockwise, -1 otherwise.
// During a stun the release still clears buttonDown but leaves the direction.
TEST_F(Movement, ReleasesFlipTheSpinUnlessStunned) {
    const bool first = m->isTurningClockwise;
    m->buttonPressed();
    EXPECT_TRUE(m->buttonDown);
    m->buttonReleased();
    EXPECT_FALSE(m->buttonDown);
    EXPECT_EQ(m->isTurningClockwise, !first);
    EXPECT_EQ(m->dirMultiplier, first ? -1.0f : 1.0f);
    m->buttonPressed();
    m->buttonReleased();
    EXPECT_EQ(m->isTurningClockwise, first) << "two taps restore the direction";

    m->stun(0.5f);
    m->buttonPressed();
    m->buttonReleased();
    EXPECT_FALSE(m->buttonDown);
    EXPECT_EQ(m->isTurningClockwise, first) << "a release while stunned keeps the direction";
}

// While disabled, a press is recorded but a release is ignored, so the button can be left down.
// Enabling has to clear it, or the character would start driving by itself.
TEST_F(Movement, EdgesWhileDisabled) {
    m->buttonPressed();
    m->setEnabled(false);
    EXPECT_FALSE(m->buttonDown) << "disabling lets go of the button";
    const bool direction = m->isTurningClockwise;
    m->buttonPressed();
    EXPECT_TRUE(m->buttonDown);
    m->buttonReleased();
    EXPECT_TRUE(m->buttonDown) << "a release while disabled changes nothing";
    EXPECT_EQ(m->isTurningClockwise, direction);
    m->setEnabled(true);
    EXPECT_FALSE(m->buttonDown) << "no driving off at round start";
}

struct StunLengthCase {
    float duration;
    float seconds;
};

// The duration is clamped to 0..1 and mapped to 0.15 + 0.85 * duration seconds: 0.5 gives 0.575,
// while 5 gives 1 and -1 gives 0.15.
TEST_F(Movement, StunLengthsAndCountdown) {
    const StunLengthCase cases[] = {{0, 0.15f}, {1, 1}, {5, 1}, {-1, 0.15f}, {0.5f, 0.575f}};
    for (const StunLengthCase& c : cases) {
        SCOPED_TRACE(c.duration);
        stuns = 0;
        stunEnds = 0;
        m->stun(c.duration);
        EXPECT_FLOAT_EQ(m->stunLeft, c.seconds);
        EXPECT_TRUE(m->isStunned());
        EXPECT_EQ(stuns, 1);
        int frames = 0;
        // The longest stun takes about 60 frames; the cap turns a stun that never ends into a
        // failure instead of a hang.
        while (m->isStunned() && frames < 200) {
            eng->runFrame();
            ++frames;
        }
        // A stun ends on a whole frame, and 0.575 s is 34.5 frames, so just over one frame of
        // error is allowed.
        EXPECT_NEAR(frames / 60.0f, c.seconds, 1.01f / 60.0f);
        EXPECT_EQ(stunEnds, 1);
    }
    EXPECT_EQ(pushes, 0);
}

TEST_F(Movement, PushIsAShortStunWithItsOwnEvent) {
    // A leftover direction, to prove that push() overwrites it with -1.
    m->stunDirection = 2;
    m->push();
    EXPECT_EQ(m->stunDirection, -1);
    EXPECT_FLOAT_EQ(m->stunLeft, 0.15f);
    EXPECT_TRUE(m->isStunned());
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(stuns, 0);
    // 12 frames, past the 9 that 0.15 s takes.
    seconds(0.2f);
    EXPECT_FALSE(m->isStunned());
    EXPECT_EQ(stunEnds, 1);
}

// Unlike a countdown that runs out, which raises stunEndEvent once, disabling clears the time left
// without telling anyone.
TEST_F(Movement, DisablingEndsAStunSilently) {
    m->stun(1);
    eng->runFrame();
    m->setEnabled(false);
    EXPECT_FALSE(m->isStunned());
    EXPECT_EQ(m->stunLeft, 0.0f);
    EXPECT_EQ(stunEnds, 0);
}

} // namespace
