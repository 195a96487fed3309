/*
 * Moves the camera in one pass per frame: lateUpdate derives the zoom heights from the aspect,
 * averagePosition picks a centre and a spread, moveRig glides to the centre and zoom turns the
 * spread into a height. The order matters, since moveRig and zoom read what the earlier steps
 * wrote. Game and goal events only set followPlayers and primaryFollowTarget, which take effect in
 * the next pass.
 */
#include "presentation/CameraFollow.h"

#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "physics/PhysicsSettings.h"
#include "presentation/ScreenAspect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Unattended.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

BB_REGISTER_COMPONENT(CameraFollow)

namespace {

constexpr float NO_SPEED_LIMIT = std::numeric_limits<float>::infinity();
constexpr glm::vec3 UP(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 FORWARD(0.0f, 0.0f, 1.0f);
// Spread the close-up after a goal settles on, between the closest and the widest zoom.
constexpr float CLOSE_UP_SPREAD = 0.3f;

using FollowMode = PhysicsSettings::FollowMode;

} // namespace

void CameraFollow::addTarget(engine::Transform* _target) {
    if (_target) {
        targets.emplace_back(_target);
    }
}

void CameraFollow::removeTarget(engine::Transform* _target) {
    const auto it = std::find_if(targets.begin(), targets.end(), [_target](const auto& t) { return t == _target; });
    if (it != targets.end()) {
        targets.erase(it);
    }
}

void CameraFollow::awake() {
    maxDiff = aspectMax - aspectMin;
    GameController::gameStartedEvent.add(this, &CameraFollow::onGameStart);
    GameController::gameEndedEvent.add(this, &CameraFollow::onGameEnd);
    GameController::postRoundEvent.add(this, &CameraFollow::onCelebEnd);
    GoalTracker::goalTriggered.add(this, &CameraFollow::onGoalTrigger);
}

// Mirrors awake: the events are static and outlive the component, so a subscription left behind
// would call a destroyed object.
void CameraFollow::onDestroy() {
    GameController::gameStartedEvent.remove(this, &CameraFollow::onGameStart);
    GameController::gameEndedEvent.remove(this, &CameraFollow::onGameEnd);
    GameController::postRoundEvent.remove(this, &CameraFollow::onCelebEnd);
    GoalTracker::goalTriggered.remove(this, &CameraFollow::onGoalTrigger);
}

void CameraFollow::onGameStart() { followPlayers = true; }

// Clearing both sends the next pass to the branch that centres on the origin at the widest spread.
void CameraFollow::onGameEnd() {
    primaryFollowTarget.reset();
    followPlayers = false;
}

void CameraFollow::onGoalTrigger(TeamID /*_team*/) {
    // Without a known kicker the target stays as it was, and the view goes on as before the goal.
    if (engine::Transform* kicker = GoalTracker::lastKicked.get()) {
        primaryFollowTarget = kicker;
    }
}

void CameraFollow::onCelebEnd() { primaryFollowTarget.reset(); }

engine::Transform* CameraFollow::rig() {
    if (!rigTransform) {
        rigTransform = &transform();
    }
    return rigTransform.get();
}

engine::Transform* CameraFollow::cameraTransform() {
    if (!cameraTrasnform) {
        if (auto* camera = gameObject().getComponentInChildren<engine::Camera>(true)) {
            cameraTrasnform = &camera->transform();
        }
    }
    return cameraTrasnform.get();
}

void CameraFollow::lateUpdate() {
    if (engine::Unattended::on()) {
        return;
    }
    setupAspect();
    // In this mode setupAspect has already placed the camera, so the rig and the zoom stay
    // untouched.
    if (PhysicsSettings::cameraFollowMode == FollowMode::aspectOnly) {
        return;
    }
    averagePosition();
    moveRig();
    zoom();
}

void CameraFollow::setupAspect() {
    aspect = ScreenAspect::current(aspect > 0.0f ? aspect : aspectMax);
    lerpValue = ScreenAspect::lerpValue(aspect, aspectMax, maxDiff);
    maxZoomLevel = engine::lerpClamped(min, max, lerpValue);
    // With the default multiplier of 1 both levels are equal and the spread doesn't change the
    // height; 0.5 with a widest level of 40 would give 20 to 40.
    minZoomLevel = maxZoomLevel * minMaxMultiplier;
    if (PhysicsSettings::cameraFollowMode == FollowMode::aspectOnly) {
        if (engine::Transform* camera = cameraTransform()) {
            camera->setLocalPosition(engine::lerpClamped(UP * min, UP * max, lerpValue));
        }
    }
}

void CameraFollow::averagePosition() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* primary = primaryFollowTarget.get();
    // In the plain follow mode a kicker is ignored and the average stays in charge.
    if (followPlayers && primary && PhysicsSettings::cameraFollowMode == FollowMode::followFull) {
        avgPosition = primary->position();
        // With the default distances this is 10 + 0.3 * 10 = 13.
        const glm::vec3 closeUp = FORWARD * engine::lerpClamped(minZoomDistance, maxZoomDistance, CLOSE_UP_SPREAD);
        distanceVector = engine::smoothDamp(distanceVector, closeUp, singletargetZoomVelocity, singleTargetZoomTime,
                                            NO_SPEED_LIMIT, dt);
        return;
    }
    if (!followPlayers) {
        avgPosition = glm::vec3(0.0f);
        distanceVector = engine::smoothDamp(distanceVector, FORWARD * maxZoomDistance, singletargetZoomVelocity,
                                            singleTargetZoomTime, NO_SPEED_LIMIT, dt);
        return;
    }
    glm::vec3 sum(0.0f);
    int count = 0;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    for (const auto& ref : targets) {
        const engine::Transform* target = ref.get();
        if (!target) {
            continue; // gone without saying so: it no longer counts
        }
        const glm::vec3 p = target->position();
        // The first live target seeds the bounds. Starting from zero would pull in the origin:
        // targets at x 4 and 6 would measure 6 apart, not 2.
        if (count == 0) {
            minX = maxX = p.x;
            minZ = maxZ = p.z;
        } else {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
        sum += p;
        ++count;
    }
    if (count == 0) {
        // Nothing to frame: the rig stops where it is and the zoom keeps its spread.
        if (engine::Transform* r = rig()) {
            avgPosition = r->position();
        }
        // Without this the smoothing would carry the rig on with its old speed.
        rigtransformVelocity = glm::vec3(0.0f);
        return;
    }
    avgPosition = sum / static_cast<float>(count);
    // The signs are negative but only the length is used: 12 by 9 gives 15.
    distanceVector = glm::vec3(minX - maxX, 0.0f, minZ - maxZ);
}

void CameraFollow::moveRig() {
    if (engine::Transform* r = rig()) {
        r->setPosition(engine::smoothDamp(r->position(), avgPosition, rigtransformVelocity, rigMoveSpeed,
                                          NO_SPEED_LIMIT, engine::Time::deltaTime()));
    }
}

void CameraFollow::zoom() {
    zoommagnitude = glm::length(distanceVector);
    const float range = maxZoomDistance - minZoomDistance;
    // A spread of 15 between 10 and 20 gives 0.5, halfway up. 25 gives 1.5, which lerpClamped
    // holds at the widest level. Equal distances would divide by zero, so they give 0.
    zoomDistance = range != 0.0f ? (zoommagnitude - minZoomDistance) / range : 0.0f;
    const float height = engine::lerpClamped(minZoomLevel, maxZoomLevel, zoomDistance);
    if (engine::Transform* camera = cameraTransform()) {
        const glm::vec3 local = camera->localPosition();
        // The target repeats the current x and z, so only the height moves.
        camera->setLocalPosition(engine::smoothDamp(local, glm::vec3(local.x, height, local.z), cameraTransformVelocity,
                                                    cameraZoomSpeed, NO_SPEED_LIMIT, engine::Time::deltaTime()));
    }
}

void CameraFollow::describe(engine::FieldVisitor& f) {
    f.field("rigTransform", rigTransform);
    f.field("cameraTrasnform", cameraTrasnform);
    // Both zoom levels are recomputed by setupAspect, so values read here last only until its
    // first run; min, max and minMaxMultiplier are the lasting controls.
    f.field("minZoomLevel", minZoomLevel);
    f.field("maxZoomLevel", maxZoomLevel);
    f.field("minZoomDistance", minZoomDistance);
    f.field("maxZoomDistance", maxZoomDistance);
    f.field("aspectMin", aspectMin);
    f.field("aspectMax", aspectMax);
    f.field("minMaxMultiplier", minMaxMultiplier);
    f.field("min", min);
    f.field("max", max);
    f.field("rigMoveSpeed", rigMoveSpeed);
    f.field("cameraZoomSpeed", cameraZoomSpeed);
    f.field("singleTargetZoomTime", singleTargetZoomTime);
}
