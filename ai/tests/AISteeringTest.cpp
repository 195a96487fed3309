#include "AIWorld.h"

#include "ai/AISteering.h"

#include <glm/geometric.hpp>

namespace {

void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

TEST(AISteering, ChargesWhenBetweenItsOwnGoalAndTheBallElseCircles) {
    struct Case {
        TeamID team;
        float me;
        float ball;
        bool charges;
    };
    const Case cases[] = {
        {TeamID::red, -3.0f, 2.0f, true},   // red defends -x: behind the ball
        {TeamID::blue, -3.0f, 2.0f, false}, // blue defends +x: on the wrong side
        {TeamID::red, 4.0f, 2.0f, false},
        {TeamID::blue, 4.0f, 2.0f, true},
        {TeamID::red, 2.0f, 2.0f, false}, // level with the ball is not "between"
        {TeamID::blue, 2.0f, 2.0f, false},
        {TeamID::none, 4.0f, 2.0f, true}, // anything but red plays as blue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(teamName(c.team)) + " at " + std::to_string(c.me) + ", ball at " +
                     std::to_string(c.ball));
        // Depth (z) and height play no part.
        EXPECT_EQ(AISteering::amSafelyBetweenMyGoalAndBall(c.team, {c.me, 0.7f, -4.0f}, {c.ball, 0.5f, 3.0f}),
                  c.charges);
    }
}

TEST(AISteering, CirclingTargetLiesHalfAUnitBeyondTheBallAndToItsSide) {
    // The ball straight ahead along +z: +90 degrees turns the side step to the right (+x).
    const glm::vec3 me(0.0f, 0.0f, 0.0f);
    const glm::vec3 ball(0.0f, 0.5f, 4.0f);
    expectNear(AISteering::besideBall(me, ball, 90.0f, 2.0f), {2.0f, 0.0f, 4.5f});
    expectNear(AISteering::besideBall(me, ball, -90.0f, 2.0f), {-2.0f, 0.0f, 4.5f});
    expectNear(AISteering::besideBall(me, ball, 90.0f, 3.0f), {3.0f, 0.0f, 4.5f});
    // From elsewhere: the ball to the right (+x) of a character at (1, 0, 1).
    expectNear(AISteering::besideBall({1.0f, 0.0f, 1.0f}, {4.0f, 0.0f, 1.0f}, 90.0f, 2.0f), {4.5f, 0.0f, -1.0f});
    // On the ball itself there is no direction: the target is the ball.
    expectNear(AISteering::besideBall(ball, ball, 90.0f, 2.0f), {0.0f, 0.0f, 4.0f});
}

TEST(AISteering, FacingErrorOfExactlyTheThresholdDrivesTheMainAiOnly) {
    const glm::vec3 me(1.0f, 0.0f, -2.0f);
    const glm::vec3 target = me + glm::vec3(3.0f, 0.0f, 3.0f); // 45 degrees clockwise from +z
    for (float off : {10.0f, -10.0f}) {
        const glm::quat facing = engine::angleAxis(45.0f + off, glm::vec3(0.0f, 1.0f, 0.0f));
        const float error = AISteering::facingError(facing, me, target);
        SCOPED_TRACE(error);
        EXPECT_TRUE(AISteering::withinInclusive(error, 10.0f));
        EXPECT_FALSE(AISteering::withinStrict(error, 10.0f));
    }
    struct Case {
        float off;
        bool inclusive;
        bool strict;
    };
    for (const Case& c : {Case{0.0f, true, true}, Case{9.9f, true, true}, Case{10.1f, false, false},
                          Case{-170.0f, false, false}}) {
        const float error =
            AISteering::facingError(engine::angleAxis(45.0f + c.off, glm::vec3(0.0f, 1.0f, 0.0f)), me, target);
        SCOPED_TRACE(c.off);
        EXPECT_EQ(AISteering::withinInclusive(error, 10.0f), c.inclusive);
        EXPECT_EQ(AISteering::withinStrict(error, 10.0f), c.strict);
    }
    // Height differences do not tilt the wanted facing.
    EXPECT_NEAR(AISteering::facingError(glm::quat(1, 0, 0, 0), {0, 0.8f, 0}, {0, 0, 5}), 0.0f, 1e-3f);
}

class SensorWorld : public AIWorld {};

TEST_F(SensorWorld, WithoutABallTheSensorReportsThePitchCentre) {
    makeSensor({});
    EXPECT_EQ(SharedAISensor::getBallPosition(), glm::vec3(0.0f));

    engine::GameObject* ball = engine::createObject("Ball");
    ball->transform().setPosition({3.0f, 0.5f, -2.0f});
    auto* ballBody = ball->addComponent<engine::Rigidbody>();
    SharedAISensor::ballbody = ballBody;
    expectNear(SharedAISensor::getBallPosition(), {3.0f, 0.5f, -2.0f});

    engine::destroy(ball);
    eng->runFrame();
    EXPECT_EQ(SharedAISensor::getBallPosition(), glm::vec3(0.0f)) << "a ball gone reads as no ball";
}

TEST_F(SensorWorld, TargetableAreaIsTheUnionOfTheShapesFacesIncluded) {
    EXPECT_FALSE(SharedAISensor::isInsideAITargetableBounds({0, 0, 0})) << "no sensor: nowhere is targetable";
    makeSensor({{{0, 0, 0}, {4, 2, 4}}, {{5, 0, 0}, {2, 2, 2}}});
    EXPECT_TRUE(SharedAISensor::isInsideAITargetableBounds({0, 0, 0}));
    EXPECT_TRUE(SharedAISensor::isInsideAITargetableBounds({2, 0, 2})) << "a corner of the first box";
    EXPECT_TRUE(SharedAISensor::isInsideAITargetableBounds({5.5f, 0, 0.9f})) << "inside the second box";
    EXPECT_FALSE(SharedAISensor::isInsideAITargetableBounds({3, 0, 0})) << "the gap between them";
    EXPECT_FALSE(SharedAISensor::isInsideAITargetableBounds({0, 1.5f, 0})) << "above the boxes";
}

TEST_F(SensorWorld, TheTargetableAreaFollowsItsShapesWhenTheyMove) {
    SharedAISensor* sensor = makeSensor({{{0, 0, 0}, {2, 2, 2}}});
    ASSERT_TRUE(SharedAISensor::isInsideAITargetableBounds({0, 0, 0}));
    engine::MeshRenderer* shape = sensor->aiBoundsShapes[0].get();
    shape->transform().setPosition({10, 0, 0});
    EXPECT_FALSE(SharedAISensor::isInsideAITargetableBounds({0, 0, 0})) << "moved away";
    EXPECT_TRUE(SharedAISensor::isInsideAITargetableBounds({10.9f, 0, 0}));
    sensor->transform().setPosition({0, 0, 5}); // the whole sensor moves its shapes along
    EXPECT_FALSE(SharedAISensor::isInsideAITargetableBounds({10.9f, 0, 0}));
    EXPECT_TRUE(SharedAISensor::isInsideAITargetableBounds({10.9f, 0, 5}));
}

TEST_F(SensorWorld, CirclingTargetOutsideTheAreaIsMirroredOnceUnchecked) {
    const glm::vec3 me(0.0f, 0.0f, 0.0f);
    const glm::vec3 ball(0.0f, 0.5f, 4.0f);
    const glm::vec3 right(2.0f, 0.0f, 4.5f);
    const glm::vec3 left(-2.0f, 0.0f, 4.5f);
    // Everything targetable: the preferred side stands.
    SharedAISensor* sensor = makeSensor({{{0, 0, 0}, {20, 2, 20}}});
    expectNear(AISteering::circlingTarget(me, ball, 90.0f, 2.0f), right);
    // Only the left half targetable: the right-hand target is mirrored.
    engine::destroy(&sensor->gameObject());
    eng->runFrame();
    sensor = makeSensor({{{-5, 0, 0}, {10, 2, 20}}});
    expectNear(AISteering::circlingTarget(me, ball, 90.0f, 2.0f), right * glm::vec3(-1, 1, 1));
    expectNear(AISteering::circlingTarget(me, ball, -90.0f, 2.0f), left);
    // Neither side targetable: the mirror is taken all the same, never flipped back.
    engine::destroy(&sensor->gameObject());
    eng->runFrame();
    makeSensor({{{0, 0, -10}, {4, 2, 4}}});
    expectNear(AISteering::circlingTarget(me, ball, 90.0f, 2.0f), left);
    expectNear(AISteering::circlingTarget(me, ball, -90.0f, 2.0f), right);
}
