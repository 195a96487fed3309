/*
 * Pins down the conventions that code using Transform and the math helpers relies on: angles in
 * degrees, +y up, +z forward and +x right. The Transform tests share a fixture whose engine must
 * exist before createObject is called, and they cover world and local placement, change versions
 * and reparenting. The MathUtil tests call plain functions and need no engine; they look mainly at
 * edge cases such as zero vectors, empty ranges and angles that wrap.
 */
#include "engine/core/Find.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Testing.h"

#include <gtest/gtest.h>

namespace {

using glm::vec3;

// Compares each axis on its own within an absolute tolerance, so rounding from quaternion math
// passes and a failure names the axis that is off.
void expectNear(const vec3& a, const vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own engine and
// objects made in one do not reach the next.
class TransformTest : public ::testing::Test {
protected:
    engine::testing::TestEngine eng;
};

TEST_F(TransformTest, PositiveTurnAboutUpIsClockwiseSeenFromAbove) {
    engine::Transform& t = engine::createObject("Turner")->transform();
    t.setRotation(engine::angleAxis(90.0f, vec3(0, 1, 0)));
    expectNear(t.forward(), vec3(1, 0, 0)); // forward turns to the right
    expectNear(t.right(), vec3(0, 0, -1));
    // Setting the angles replaces the rotation from above instead of adding to it; a further 90
    // degrees would point forward at -z. With no parent, local and world rotation are the same.
    t.setLocalEulerAngles(vec3(0, 90, 0));
    expectNear(t.forward(), vec3(1, 0, 0));
    // Pitching forward by +x tips the nose down.
    t.setRotation(engine::fromEulerDegrees(vec3(90, 0, 0)));
    expectNear(t.forward(), vec3(0, -1, 0));
}

TEST_F(TransformTest, PointsGoIntoTheLocalFrameWithScaleIncluded) {
    engine::GameObject* parent = engine::createObject("Pitch");
    engine::Transform& p = parent->transform();
    p.setPosition(vec3(10, 0, 0));
    p.setRotation(engine::angleAxis(90.0f, vec3(0, 1, 0)));
    p.setLocalScale(vec3(2));
    engine::Transform& child = engine::createObject("Goal", &p)->transform();
    child.setLocalPosition(vec3(0, 0, 1));
    // Scale comes first, then rotation, then position: (0,0,1) doubles to (0,0,2), turns to
    // (2,0,0) and moves by (10,0,0) to (12,0,0).
    expectNear(child.position(), vec3(12, 0, 0));
    expectNear(p.inverseTransformPoint(vec3(12, 0, 0)), vec3(0, 0, 1));
    expectNear(p.transformPoint(p.inverseTransformPoint(vec3(3, 4, 5))), vec3(3, 4, 5));
    // Directions ignore scale and position: the result has length 1, not the half that the
    // parent's scale of 2 would give a point.
    expectNear(p.inverseTransformDirection(vec3(1, 0, 0)), vec3(0, 0, 1));
    expectNear(child.lossyScale(), vec3(2));
    const std::uint64_t before = child.changeVersion();
    p.setPosition(vec3(0));
    EXPECT_NE(child.changeVersion(), before); // a parent's move moves the child
}

TEST_F(TransformTest, EveryMoveOfAnAncestorReachesTheDeepestChildEvenUnread) {
    engine::Transform& root = engine::createObject("Root")->transform();
    engine::Transform& mid = engine::createObject("Mid", &root)->transform();
    engine::Transform& leaf = engine::createObject("Leaf", &mid)->transform();
    leaf.setLocalPosition(vec3(0, 0, 1));
    expectNear(leaf.position(), vec3(0, 0, 1));
    // Each row moves one object twice without reading in between, so the second move finds the
    // subtree already waiting; the leaf must still notice both moves and land where the last put it.
    struct Row {
        engine::Transform* mover;
        vec3 first, second, leafAfter;
    };
    // The rows build on each other, so their order matters. Root stays at (2,0,0) for the second
    // row, where mid at (0,3,0) puts the leaf at (2,3,1); the third row keeps both and only
    // changes the leaf's own offset to 5.
    const Row rows[] = {{&root, vec3(1, 0, 0), vec3(2, 0, 0), vec3(2, 0, 1)},
                        {&mid, vec3(0, 1, 0), vec3(0, 3, 0), vec3(2, 3, 1)},
                        {&leaf, vec3(0, 0, 4), vec3(0, 0, 5), vec3(2, 3, 5)}};
    for (const Row& row : rows) {
        const std::uint64_t before = leaf.changeVersion();
        row.mover->setLocalPosition(row.first);
        // Only the version is read between the two moves. Reading the position here would take
        // away the case the test is for.
        const std::uint64_t afterFirst = leaf.changeVersion();
        row.mover->setLocalPosition(row.second);
        EXPECT_NE(afterFirst, before) << row.mover->gameObject().name();
        EXPECT_NE(leaf.changeVersion(), afterFirst) << row.mover->gameObject().name();
        expectNear(leaf.position(), row.leafAfter);
    }
    const std::uint64_t settled = leaf.changeVersion();
    // This call moves the subtree but leaves the change versions alone: the leaf lands at (2,9,5)
    // with the version it had before. Code that watches changeVersion to notice moves will not see
    // one made this way.
    mid.setLocalPlacementUnnoticed(vec3(0, 9, 0), glm::quat(1, 0, 0, 0));
    expectNear(leaf.position(), vec3(2, 9, 5));
    EXPECT_EQ(leaf.changeVersion(), settled);
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalCoordinates) {
    engine::Transform& a = engine::createObject("A")->transform();
    a.setPosition(vec3(5, 0, 0));
    a.setRotation(engine::angleAxis(90.0f, vec3(0, 1, 0)));
    engine::Transform& keepWorld = engine::createObject("KeepWorld")->transform();
    keepWorld.setPosition(vec3(1, 2, 3));
    keepWorld.setParent(&a, true);
    expectNear(keepWorld.position(), vec3(1, 2, 3));
    engine::Transform& keepLocal = engine::createObject("KeepLocal")->transform();
    keepLocal.setPosition(vec3(0, 0, 1));
    // With false the local (0,0,1) stays and is now read in the frame of "A": turned to (1,0,0)
    // and moved by (5,0,0), it lands at (6,0,0).
    keepLocal.setParent(&a, false);
    expectNear(keepLocal.localPosition(), vec3(0, 0, 1));
    expectNear(keepLocal.position(), vec3(6, 0, 0));
    // Without a second argument the world placement is kept, so the object stays at (6,0,0) when
    // it leaves its parent.
    keepLocal.setParent(nullptr);
    expectNear(keepLocal.position(), vec3(6, 0, 0));
    EXPECT_EQ(a.childCount(), 1);
    // Accepting this would close a loop in the hierarchy, and a walk up the parents would never
    // end.
    a.setParent(&keepWorld); // its own child: refused
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(MathUtilTest, EulerAnglesRoundTrip) {
    for (const vec3 e : {vec3(10, 20, 30), vec3(350, 5, 180), vec3(0, 270, 0), vec3(45, 0, 300)}) {
        const glm::quat q = engine::fromEulerDegrees(e);
        // Rotations are compared, not the angles, because different triples can describe the same
        // rotation: a yaw of 270 is also a yaw of -90.
        const glm::quat back = engine::fromEulerDegrees(engine::eulerDegrees(q));
        EXPECT_LT(engine::angleBetween(q, back), 0.01f) << e.x << " " << e.y << " " << e.z;
    }
    expectNear(engine::eulerDegrees(engine::fromEulerDegrees(vec3(10, 20, 30))), vec3(10, 20, 30), 1e-3f);
}

TEST(MathUtilTest, ZeroDirectionsGiveSafeResults) {
    EXPECT_EQ(engine::normalizedSafe(vec3(0)), vec3(0));
    const glm::quat identity = engine::lookRotation(vec3(0));
    EXPECT_EQ(identity, glm::quat(1, 0, 0, 0));
    // The length of the direction does not matter: (3,0,0) must turn forward to the unit vector
    // (1,0,0).
    const glm::quat right = engine::lookRotation(vec3(3, 0, 0));
    expectNear(right * vec3(0, 0, 1), vec3(1, 0, 0));
    expectNear(engine::lookRotation(vec3(0, 1, 0)) * vec3(0, 0, 1), vec3(0, 1, 0)); // straight up still works
    EXPECT_NEAR(engine::angleBetween(glm::quat(1, 0, 0, 0), engine::angleAxis(30.0f, vec3(0, 1, 0))), 30.0f, 1e-3f);
}

TEST(MathUtilTest, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    float x = 0.0f;
    float velocity = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        // The velocity is passed by reference and carried from call to call, so it must live
        // outside the loop. 300 steps of 1/60 s are five seconds, long against the smoothing time
        // of 0.3, and the speed limit of 1000 stays out of the way.
        x = engine::smoothDamp(x, 10.0f, velocity, 0.3f, 1000.0f, 1.0f / 60.0f);
        // The final value alone would hide an overshoot that later settled, so the peak is tracked
        // as well.
        highest = std::max(highest, x);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_LE(highest, 10.0f);
    vec3 v(0);
    vec3 p(0);
    p = engine::smoothDamp(p, vec3(100, 0, 0), v, 1.0f, 5.0f, 0.1f); // speed limited
    EXPECT_LE(glm::length(v), 5.0f + 1e-3f);
}

TEST(MathUtilTest, SmallHelpersFollowTheirContracts) {
    EXPECT_FLOAT_EQ(engine::lerpClamped(0.0f, 10.0f, 1.5f), 10.0f);
    // A range with equal ends has no width to divide by; the answer is 0 wherever the value lies.
    EXPECT_FLOAT_EQ(engine::inverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::inverseLerp(0.0f, 10.0f, 2.5f), 0.25f);
    // The difference is signed and takes the short way across 0: from 350 to 10 is +20, not -340.
    EXPECT_FLOAT_EQ(engine::deltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(engine::deltaAngle(10.0f, 350.0f), -20.0f);
    // A step of 5 is longer than the distance of 1, so the move ends on the target and not beyond
    // it.
    EXPECT_FLOAT_EQ(engine::moveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    const engine::Color orange(1.0f, 0.5f, 0.0f, 0.25f);
    const engine::Color hsv = engine::rgbToHsv(orange);
    // Hue is stored as a fraction of a full turn in x: orange lies at 30 degrees, so 30/360. Alpha
    // passes through both conversions unchanged.
    EXPECT_NEAR(hsv.x, 30.0f / 360.0f, 1e-5f);
    const engine::Color back = engine::hsvToRgb(hsv);
    EXPECT_NEAR(back.r, 1.0f, 1e-5f);
    EXPECT_NEAR(back.g, 0.5f, 1e-5f);
    EXPECT_NEAR(back.b, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(back.a, 0.25f);
}

} // namespace
