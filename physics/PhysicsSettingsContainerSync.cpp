// The record's copies to and from the live tuning table. They live beside the table so the
// settings records stay free of game physics.
#include "persistence/PhysicsSettingsContainer.h"

#include "engine/core/Log.h"
#include "physics/PhysicsSettings.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {
// A hand-edited or damaged file must not put NaN into the physics or an unknown mode into a
// switch: such values leave the live value as it was, with a warning naming the field.
void warnInvalid(std::string_view field) {
    engine::log::warning("physics settings: " + std::string(field) + " holds no valid value; the live value is kept");
}

float checked(std::string_view field, float value, float fallback) {
    if (std::isfinite(value)) {
        return value;
    }
    warnInvalid(field);
    return fallback;
}

template <class E>
E checkedEnum(std::string_view field, std::int32_t value, std::int32_t last, E fallback) {
    if (value >= 0 && value <= last) {
        return static_cast<E>(value);
    }
    warnInvalid(field);
    return fallback;
}
} // namespace

void PhysicsSettingsContainer::setDataFromPhysicsSettings() {
    using S = PhysicsSettings;
    bumpMaxForce = S::bumpMaxForce;
    bumpMinForce = S::bumpMinForce;
    velocityForceMultiplierBall = S::velocityForceMultiplierBall;
    maxStunForce = S::maxStunForce;
    minStunForce = S::minStunForce;
    bumpMaxForceTenor = S::bumpMaxForceTenor;
    bumpMinForceTenor = S::bumpMinForceTenor;
    rotationSlowDown = S::rotationSlowDown;
    velocityForceMultiplierTenor = S::velocityForceMultiplierTenor;
    stunRotateSpeedLimit = S::stunRotateSpeedLimit;
    minRotateSpeedLimit = S::minRotateSpeedLimit;
    maxRotateSpeedLimit = S::maxRotateSpeedLimit;
    moveForce = S::moveForce;
    rotateForce = S::rotateForce;
    tenorMass = S::tenorMass;
    tenorDrag = S::tenorDrag;
    tenorAngularDrag = S::tenorAngularDrag;
    tenorFloorDynamiceFriction = S::tenorFloorDynamiceFriction;
    tenorFloorStaticFriction = S::tenorFloorStaticFriction;
    tenorFloorBounciness = S::tenorFloorBounciness;
    tenorDynamiceFriction = S::tenorDynamiceFriction;
    tenorStaticFriction = S::tenorStaticFriction;
    tenorBounciness = S::tenorBounciness;
    ballMass = S::ballMass;
    ballDrag = S::ballDrag;
    ballAngularDrag = S::ballAngularDrag;
    ballMaxAngularVelocity = S::ballMaxAngularVelocity;
    ballForceMode = static_cast<std::int32_t>(S::ballForceMode);
    tenorForceMode = static_cast<std::int32_t>(S::tenorForceMode);
    wallbumpForce = S::wallbumpForce;
    wallPushForce = S::wallPushForce;
    cameraFollowMode = S::cameraFollowMode;
    useGoalAnimations = S::useGoalAnimations;
    useLowQualityBall = S::useLowQualityBall;
}

void PhysicsSettingsContainer::setPhysicsSettingsFromData() {
    using S = PhysicsSettings;
    S::bumpMaxForce = checked("bumpMaxForce", bumpMaxForce, S::bumpMaxForce);
    S::bumpMinForce = checked("bumpMinForce", bumpMinForce, S::bumpMinForce);
    S::velocityForceMultiplierBall = checked("velocityForceMultiplierBall", velocityForceMultiplierBall, S::velocityForceMultiplierBall);
    S::maxStunForce = checked("maxStunForce", maxStunForce, S::maxStunForce);
    S::minStunForce = checked("minStunForce", minStunForce, S::minStunForce);
    S::bumpMaxForceTenor = checked("bumpMaxForceTenor", bumpMaxForceTenor, S::bumpMaxForceTenor);
    S::bumpMinForceTenor = checked("bumpMinForceTenor", bumpMinForceTenor, S::bumpMinForceTenor);
    S::rotationSlowDown = checked("rotationSlowDown", rotationSlowDown, S::rotationSlowDown);
    S::velocityForceMultiplierTenor = checked("velocityForceMultiplierTenor", velocityForceMultiplierTenor, S::velocityForceMultiplierTenor);
    S::stunRotateSpeedLimit = checked("stunRotateSpeedLimit", stunRotateSpeedLimit, S::stunRotateSpeedLimit);
    S::minRotateSpeedLimit = checked("minRotateSpeedLimit", minRotateSpeedLimit, S::minRotateSpeedLimit);
    S::maxRotateSpeedLimit = checked("maxRotateSpeedLimit", maxRotateSpeedLimit, S::maxRotateSpeedLimit);
    S::moveForce = checked("moveForce", moveForce, S::moveForce);
    S::rotateForce = checked("rotateForce", rotateForce, S::rotateForce);
    S::tenorMass = checked("tenorMass", tenorMass, S::tenorMass);
    S::tenorDrag = checked("tenorDrag", tenorDrag, S::tenorDrag);
    S::tenorAngularDrag = checked("tenorAngularDrag", tenorAngularDrag, S::tenorAngularDrag);
    S::tenorFloorDynamiceFriction = checked("tenorFloorDynamiceFriction", tenorFloorDynamiceFriction, S::tenorFloorDynamiceFriction);
    S::tenorFloorStaticFriction = checked("tenorFloorStaticFriction", tenorFloorStaticFriction, S::tenorFloorStaticFriction);
    S::tenorFloorBounciness = checked("tenorFloorBounciness", tenorFloorBounciness, S::tenorFloorBounciness);
    S::tenorDynamiceFriction = checked("tenorDynamiceFriction", tenorDynamiceFriction, S::tenorDynamiceFriction);
    S::tenorStaticFriction = checked("tenorStaticFriction", tenorStaticFriction, S::tenorStaticFriction);
    S::tenorBounciness = checked("tenorBounciness", tenorBounciness, S::tenorBounciness);
    S::ballMass = checked("ballMass", ballMass, S::ballMass);
    S::ballDrag = checked("ballDrag", ballDrag, S::ballDrag);
    S::ballAngularDrag = checked("ballAngularDrag", ballAngularDrag, S::ballAngularDrag);
    S::ballMaxAngularVelocity = checked("ballMaxAngularVelocity", ballMaxAngularVelocity, S::ballMaxAngularVelocity);
    S::ballForceMode = checkedEnum("ballForceMode", ballForceMode, 1, S::DEFAULT_BALL_BUMP_FORCE);
    S::tenorForceMode = checkedEnum("tenorForceMode", tenorForceMode, 1, S::DEFAULT_TENOR_BUMP_FORCE);
    S::wallbumpForce = checked("wallbumpForce", wallbumpForce, S::wallbumpForce);
    S::wallPushForce = checked("wallPushForce", wallPushForce, S::wallPushForce);
    S::cameraFollowMode = checkedEnum("cameraFollowMode", static_cast<std::int32_t>(cameraFollowMode), 2,
                                      S::FollowMode::followFull);
    S::useGoalAnimations =
        checkedEnum("useGoalAnimations", static_cast<std::int32_t>(useGoalAnimations), 1, BooleanAsEnum::True);
    S::useLowQualityBall =
        checkedEnum("useLowQualityBall", static_cast<std::int32_t>(useLowQualityBall), 1, BooleanAsEnum::False);
    physicsSettingsUpdatedEvent.raise();
}
