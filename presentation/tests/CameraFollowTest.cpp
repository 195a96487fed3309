/*
 * Checks how the camera rig frames the match: its height by screen shape, its position by the
 * followed targets, and its changes of behaviour on goals, round ends, match end and pause. Tests
 * set the follow mode and targets, raise the match events by hand, run frames at 60 to the second
 * and compare the settled transforms. Targets, last kicker, physics settings and screen size are
 * static, so the fixture resets them around each test. The last test covers two smaller components
 * that place and scale by the same screen shapes.
 */
#include "presentation/CameraAdjust.h"
#include "presentation/CameraFollow.h"
#include "presentation/ScaleByAspect.h"

#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "physics/PhysicsSettings.h"

#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Testing.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace {

using FollowMode = PhysicsSettings::FollowMode;

// Builds a rig object with the camera as its child, so the rig's travel over the pitch shows in
// its world position and the zoom in the camera's local height. The engine is a member, so it
// exists before SetUp() runs and outlives TearDown().
class CameraRig : public ::testing::Test {
protected:
    void SetUp() override {
        // The target list is static; entries left by an earlier test would shift the average
        // position.
        CameraFollow::targets.clear();
        GoalTracker::lastKicked.reset();
        PhysicsSettings::restoreDefaults();
        // Starts at 16:9, the shape for which the zoom tests expect a full height of 37.69.
        engine::Screen::setSize(1920, 1080, 1920, 1080);
        engine::GameObject* rigObject = engine::createObject("CameraRig");
        engine::GameObject* cameraObject = engine::createObject("Camera", &rigObject->transform());
        cameraObject->addComponent<engine::Camera>();
        follow = rigObject->addComponent<CameraFollow>();
        rig = &rigObject->transform();
        camera = &cameraObject->transform();
    }
    void TearDown() override {
        CameraFollow::targets.clear();
        GoalTracker::lastKicked.reset();
        PhysicsSettings::restoreDefaults();
        engine::Screen::setSize(1280, 720, 1280, 720);
    }

    // Makes an object at the given point and adds it to the followed list. The engine owns the
    // object, so callers must not delete the returned transform.
    engine::Transform* target(glm::vec3 at) {
        engine::GameObject* o = engine::createObject("Target");
        o->transform().setPosition(at);
        CameraFollow::addTarget(&o->transform());
        return &o->transform();
    }

    engine::testing::TestEngine eng;
    CameraFollow* follow = nullptr;
    engine::Transform* rig = nullptr;
    engine::Transform* camera = nullptr;
};

// One screen shape and the local camera height it should settle at.
struct AspectCase {
    const char* name;
    int width;
    int height;
    float expectedHeight;
};

class CameraHeights : public CameraRig, public ::testing::WithParamInterface<AspectCase> {};

// Runs without raising gameStartedEvent, so the height has to follow the screen shape before a
// match begins as well.
TEST_P(CameraHeights, FollowTheScreenShapeAndClampOutsideFourThreeToSixteenNine) {
    const AspectCase& c = GetParam();
    engine::Screen::setSize(c.width, c.height, c.width, c.height);
    for (FollowMode mode : {FollowMode::aspectOnly, FollowMode::follow, FollowMode::followFull}) {
        SCOPED_TRACE(static_cast<int>(mode));
        PhysicsSettings::cameraFollowMode = mode;
        // Starts far below the expected height and with no leftover velocity, so each mode has to
        // bring the camera there by itself instead of inheriting the result of the mode before.
        camera->setLocalPosition(glm::vec3(0.0f, 5.0f, 0.0f));
        follow->cameraTransformVelocity = glm::vec3(0.0f);
        // 240 frames are four seconds, time for an eased height to settle.
        eng.frames(240);
        EXPECT_NEAR(follow->maxZoomLevel, c.expectedHeight, 1e-4f);
        // With the default multiplier the two zoom limits coincide, so the spread of the targets
        // cannot change the height.
        EXPECT_FLOAT_EQ(follow->minZoomLevel, follow->maxZoomLevel);
        EXPECT_NEAR(camera->localPosition().y, c.expectedHeight, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraHeights,
                         ::testing::Values(AspectCase{"Wide16x9", 1920, 1080, 37.69f},
                                           AspectCase{"Classic4x3", 1024, 768, 42.6f},
                                           AspectCase{"Cinema21x9", 2520, 1080, 37.69f},
                                           AspectCase{"Square1x1", 1000, 1000, 42.6f},
                                           AspectCase{"Between", 1600, 1050, 37.69f + (42.6f - 37.69f) *
                                                                            (16.0f / 9.0f - 1600.0f / 1050.0f) /
                                                                            (16.0f / 9.0f - 4.0f / 3.0f)}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraRig, AspectOnlyPinsTheCameraAndNeverMovesTheRig) {
    PhysicsSettings::cameraFollowMode = FollowMode::aspectOnly;
    engine::Screen::setSize(1024, 768, 1024, 768);
    // Offset on all three axes, so the check below also proves that the sideways offset is
    // cleared.
    camera->setLocalPosition(glm::vec3(3.0f, 1.0f, -2.0f));
    rig->setPosition(glm::vec3(1.0f, 0.0f, 1.0f));
    target(glm::vec3(8.0f, 0.0f, 4.0f));
    GameController::gameStartedEvent.raise();
    eng.frames(1);
    // Exact equality after one frame: this mode sets the camera at once and does not ease it.
    EXPECT_EQ(camera->localPosition(), glm::vec3(0.0f, 42.6f, 0.0f));
    eng.frames(60);
    // The target at (8, 0, 4) would pull the rig away in a following mode; here it must not move
    // at all.
    EXPECT_EQ(rig->position(), glm::vec3(1.0f, 0.0f, 1.0f));
}

TEST_F(CameraRig, FramesTheGroupByItsAverageAndItsBoundingDiagonal) {
    PhysicsSettings::cameraFollowMode = FollowMode::follow;
    follow->minMaxMultiplier = 0.5f; // a real zoom range: 18.845 .. 37.69 at 16:9
    target(glm::vec3(-6.0f, 0.0f, -4.0f));
    target(glm::vec3(6.0f, 0.0f, 4.0f));
    target(glm::vec3(0.0f, 0.5f, 3.0f)); // the ball counts like a character
    GameController::gameStartedEvent.raise();
    eng.frames(300);
    // The average of the three targets is x = 0, y = 0.5 / 3 and z = (-4 + 4 + 3) / 3 = 1.
    EXPECT_NEAR(glm::length(rig->position() - glm::vec3(0.0f, 0.5f / 3.0f, 1.0f)), 0.0f, 1e-3f);
    // The box spans 12 in x and 8 in z, so the diagonal is sqrt(208), about 14.42. The ball's
    // height of 0.5 is left out of it.
    EXPECT_FLOAT_EQ(follow->zoommagnitude, std::sqrt(12.0f * 12.0f + 8.0f * 8.0f));
    // A diagonal of 10 maps to the closest zoom and 20 to the widest. Here t is about 0.442, which
    // puts the camera near 18.845 + 18.845 * 0.442 = 27.18.
    const float t = (follow->zoommagnitude - 10.0f) / 10.0f;
    EXPECT_NEAR(camera->localPosition().y, 18.845f + (37.69f - 18.845f) * t, 1e-3f);
}

TEST_F(CameraRig, OneTargetGivesNoSpreadAndTheClosestZoom) {
    PhysicsSettings::cameraFollowMode = FollowMode::follow;
    follow->minMaxMultiplier = 0.5f;
    target(glm::vec3(4.0f, 0.0f, -2.0f));
    GameController::gameStartedEvent.raise();
    eng.frames(300);
    // A single point has no extent. Zero lies below the lower bound of 10, so the zoom stays at
    // its minimum, 37.69 * 0.5 = 18.845, and does not go under it.
    EXPECT_EQ(follow->zoommagnitude, 0.0f);
    EXPECT_NEAR(glm::length(rig->position() - glm::vec3(4.0f, 0.0f, -2.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(camera->localPosition().y, 18.845f, 1e-3f);
}

TEST_F(CameraRig, NoTargetsHoldTheRigWhereItIs) {
    PhysicsSettings::cameraFollowMode = FollowMode::followFull;
    rig->setPosition(glm::vec3(2.0f, 0.0f, 1.0f));
    GameController::gameStartedEvent.raise();
    eng.frames(60);
    EXPECT_EQ(rig->position(), glm::vec3(2.0f, 0.0f, 1.0f));
    // An average over no targets would divide by zero, and the resulting NaN would stay in the
    // transform.
    EXPECT_FALSE(std::isnan(camera->localPosition().y));

    // A target destroyed without leaving the list no longer counts once it is gone.
    engine::Transform* gone = target(glm::vec3(9.0f, 0.0f, 9.0f));
    engine::destroy(&gone->gameObject());
    eng.frames(1);
    // Read after the frame in which the object goes, because the rig may still have moved during
    // it.
    const glm::vec3 held = rig->position();
    eng.frames(60);
    EXPECT_EQ(rig->position(), held);
}

// The list is not a set: duplicates weigh double in the average, and a removal takes out one
// entry.
TEST_F(CameraRig, AddedTwiceCountsTwiceAndRemovingTakesOneOccurrence) {
    engine::Transform* a = target(glm::vec3(0.0f));
    CameraFollow::addTarget(a);
    target(glm::vec3(3.0f, 0.0f, 0.0f));
    PhysicsSettings::cameraFollowMode = FollowMode::follow;
    GameController::gameStartedEvent.raise();
    eng.frames(1);
    // Two entries at 0 and one at 3 average to 1. With one of the zeros removed the average is 3 /
    // 2 = 1.5.
    EXPECT_FLOAT_EQ(follow->avgPosition.x, 1.0f);
    CameraFollow::removeTarget(a);
    eng.frames(1);
    EXPECT_FLOAT_EQ(follow->avgPosition.x, 1.5f);
    // Removing null matches nothing and must leave both remaining entries.
    CameraFollow::removeTarget(nullptr);
    EXPECT_EQ(CameraFollow::targets.size(), 2u);
}

// One follow mode, with or without a known last kicker, and whether the rig should move in on that
// kicker after a goal.
struct GoalCase {
    const char* name;
    FollowMode mode;
    bool kickerRecorded;
    bool closesIn;
};

class CameraAfterGoal : public CameraRig, public ::testing::WithParamInterface<GoalCase> {};

// The two targets mirror each other about the origin, so the group average is (0, 0, 0) and a move
// towards the kicker at (-8, 0, -4) stands out clearly.
TEST_P(CameraAfterGoal, ClosesInOnTheKickerOnlyInFullFollow) {
    const GoalCase& c = GetParam();
    PhysicsSettings::cameraFollowMode = c.mode;
    engine::Transform* kicker = target(glm::vec3(-8.0f, 0.0f, -4.0f));
    target(glm::vec3(8.0f, 0.0f, 4.0f));
    GameController::gameStartedEvent.raise();
    eng.frames(30);
    if (c.kickerRecorded) {
        // Has to be set before the goal is raised, because the handler takes the kicker from here.
        GoalTracker::lastKicked = kicker;
    }
    GoalTracker::goalTriggered.raise(TeamID::blue);
    // The kicker is remembered in plain follow mode too; that mode just does not act on it, as the
    // next checks show.
    EXPECT_EQ(follow->primaryFollowTarget.get(), c.kickerRecorded ? kicker : nullptr);
    eng.frames(600);
    const glm::vec3 expected = c.closesIn ? glm::vec3(-8.0f, 0.0f, -4.0f) : glm::vec3(0.0f);
    EXPECT_NEAR(glm::length(rig->position() - expected), 0.0f, 1e-2f);
    // A close-in settles at a framing distance of 13. Otherwise the group's diagonal stays,
    // sqrt(16 * 16 + 8 * 8), about 17.89.
    EXPECT_NEAR(glm::length(follow->distanceVector), c.closesIn ? 13.0f : std::sqrt(16.0f * 16.0f + 8.0f * 8.0f), 1e-2f);

    // The end of the round drops the kicker, and the rig eases back to the group's average at the
    // origin.
    GameController::postRoundEvent.raise();
    EXPECT_FALSE(follow->primaryFollowTarget);
    eng.frames(600);
    EXPECT_NEAR(glm::length(rig->position()), 0.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Modes, CameraAfterGoal,
                         ::testing::Values(GoalCase{"FullFollowWithKicker", FollowMode::followFull, true, true},
                                           GoalCase{"FullFollowNoKicker", FollowMode::followFull, false, false},
                                           GoalCase{"FollowWithKicker", FollowMode::follow, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The target stays in the list at (5, 0, 5), so reaching the origin proves that the rig has
// stopped following and is not merely averaging.
TEST_F(CameraRig, AfterTheMatchTheRigDriftsHomeAndTheViewWidens) {
    PhysicsSettings::cameraFollowMode = FollowMode::followFull;
    follow->minMaxMultiplier = 0.5f;
    engine::Transform* kicker = target(glm::vec3(5.0f, 0.0f, 5.0f));
    GameController::gameStartedEvent.raise();
    GoalTracker::lastKicked = kicker;
    GoalTracker::goalTriggered.raise(TeamID::red);
    eng.frames(120);
    GameController::gameEndedEvent.raise();
    EXPECT_FALSE(follow->primaryFollowTarget);
    EXPECT_FALSE(follow->followPlayers);
    eng.frames(900);
    EXPECT_NEAR(glm::length(rig->position()), 0.0f, 1e-3f);
    // A distance of 20 is the top of the 10 to 20 zoom range, so the camera ends at the full 37.69
    // although the multiplier of 0.5 allows 18.845.
    EXPECT_NEAR(glm::length(follow->distanceVector), 20.0f, 1e-3f);
    EXPECT_NEAR(camera->localPosition().y, 37.69f, 1e-3f);
}

TEST_F(CameraRig, HoldsStillWhileThePauseFreezesTime) {
    PhysicsSettings::cameraFollowMode = FollowMode::follow;
    target(glm::vec3(6.0f, 0.0f, 0.0f));
    GameController::gameStartedEvent.raise();
    // Ten frames leave the rig still on its way to the target, so any movement during the pause
    // would show.
    eng.frames(10);
    const glm::vec3 before = rig->position();
    engine::Time::setTimeScale(0.0f);
    eng.frames(60);
    // The time scale is static and has to go back to 1 for whatever runs next.
    engine::Time::setTimeScale(1.0f);
    EXPECT_EQ(rig->position(), before);
}

// Both components take their min at 16:9 and wider, and their max at 4:3 and narrower.
TEST(AspectCompanions, PlaceAndScaleBetweenTheirTwoEnds) {
    engine::testing::TestEngine eng;
    struct Case {
        int width, height;
        float share; // of the way from min to max
    };
    for (const Case c : {Case{1920, 1080, 0.0f}, Case{2520, 1080, 0.0f}, Case{1024, 768, 1.0f}, Case{1000, 1000, 1.0f}}) {
        SCOPED_TRACE(c.width);
        engine::Screen::setSize(c.width, c.height, c.width, c.height);
        engine::GameObject* o = engine::createObject("Widget");
        auto* adjust = o->addComponent<CameraAdjust>();
        adjust->min = glm::vec3(0.0f, 10.0f, 0.0f);
        adjust->max = glm::vec3(0.0f, 20.0f, -4.0f);
        eng.frames(1);
        EXPECT_EQ(o->transform().localPosition(), adjust->min + (adjust->max - adjust->min) * c.share);

        engine::GameObject* s = engine::createObject("Badge");
        // Kept inactive until min and max are set, because the scale is applied on enabling; the
        // check below runs no frame in between.
        s->setActive(false);
        auto* scale = s->addComponent<ScaleByAspect>();
        scale->min = glm::vec3(1.0f);
        scale->max = glm::vec3(0.5f, 0.5f, 1.0f);
        s->setActive(true);
        EXPECT_EQ(s->transform().localScale(), scale->min + (scale->max - scale->min) * c.share);
    }
    // No CameraRig fixture runs here, so the screen size is put back by hand.
    engine::Screen::setSize(1280, 720, 1280, 720);
}

} // namespace
