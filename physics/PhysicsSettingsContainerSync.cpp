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

// Finite is the only test: NaN and both infinities are refused, while zero and negative numbers
// are copied as they are. The field name serves only the warning text.
void assign(std::string_view field, float value, float& live) {
    if (std::isfinite(value)) {
        live = value;
    } else {
        warnInvalid(field);
    }
}

// Turns a stored number into an enumerator. The range is tested before the cast because a cast
// alone would accept a number that names no enumerator. The parameter last is the highest number
// allowed: with 1, the values 0 and 1 pass while -1 and 2 do not. An enumeration that gains a
// value needs its last raised at the call, or the new value is refused.
template <class E>
E checkedEnum(std::string_view field, std::int32_t value, std::int32_t last, E fallback) {
    if (value >= 0 && value <= last) {
        return static_cast<E>(value);
    }
    warnInvalid(field);
    return fallback;
}
} // namespace

// Overwrites the whole record with the live table and writes nothing to disk;
// PhysicsSettingsFiles::saveFile calls it just before saving. Values are not checked in this
// direction, only when they are applied.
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
    // The record keeps the two bump modes as plain integers, so directForce is stored as 1 and
    // checkedEnum turns it back into the enumerator.
    ballForceMode = static_cast<std::int32_t>(S::ballForceMode);
    tenorForceMode = static_cast<std::int32_t>(S::tenorForceMode);
    wallbumpForce = S::wallbumpForce;
    wallPushForce = S::wallPushForce;
    // No cast is needed here, since the table and the record share the same enumeration types for
    // the switches.
    cameraFollowMode = S::cameraFollowMode;
    useGoalAnimations = S::useGoalAnimations;
    useLowQualityBall = S::useLowQualityBall;
}

// Applies the record field by field, not all or nothing: if moveForce is NaN while the live value
// is 40, it stays 40 and the other fields are still applied. The record itself is not changed. The
// three presentation switches are applied as well, so loading a tuning set can also change the
// camera mode. A new field needs a line here and one in setDataFromPhysicsSettings, or it is lost
// in one direction.
void PhysicsSettingsContainer::setPhysicsSettingsFromData() {
    using S = PhysicsSettings;
    assign("bumpMaxForce", bumpMaxForce, S::bumpMaxForce);
    assign("bumpMinForce", bumpMinForce, S::bumpMinForce);
    assign("velocityForceMultiplierBall", velocityForceMultiplierBall, S::velocityForceMultiplierBall);
    assign("maxStunForce", maxStunForce, S::maxStunForce);
    assign("minStunForce", minStunForce, S::minStunForce);
    assign("bumpMaxForceTenor", bumpMaxForceTenor, S::bumpMaxForceTenor);
    assign("bumpMinForceTenor", bumpMinForceTenor, S::bumpMinForceTenor);
    assign("rotationSlowDown", rotationSlowDown, S::rotationSlowDown);
    assign("velocityForceMultiplierTenor", velocityForceMultiplierTenor, S::velocityForceMultiplierTenor);
    assign("stunRotateSpeedLimit", stunRotateSpeedLimit, S::stunRotateSpeedLimit);
    assign("minRotateSpeedLimit", minRotateSpeedLimit, S::minRotateSpeedLimit);
    assign("maxRotateSpeedLimit", maxRotateSpeedLimit, S::maxRotateSpeedLimit);
    assign("moveForce", moveForce, S::moveForce);
    assign("rotateForce", rotateForce, S::rotateForce);
    assign("tenorMass", tenorMass, S::tenorMass);
    assign("tenorDrag", tenorDrag, S::tenorDrag);
    assign("tenorAngularDrag", tenorAngularDrag, S::tenorAngularDrag);
    assign("tenorFloorDynamiceFriction", tenorFloorDynamiceFriction, S::tenorFloorDynamiceFriction);
    assign("tenorFloorStaticFriction", tenorFloorStaticFriction, S::tenorFloorStaticFriction);
    assign("tenorFloorBounciness", tenorFloorBounciness, S::tenorFloorBounciness);
    assign("tenorDynamiceFriction", tenorDynamiceFriction, S::tenorDynamiceFriction);
    assign("tenorStaticFriction", tenorStaticFriction, S::tenorStaticFriction);
    assign("tenorBounciness", tenorBounciness, S::tenorBounciness);
    assign("ballMass", ballMass, S::ballMass);
    assign("ballDrag", ballDrag, S::ballDrag);
    assign("ballAngularDrag", ballAngularDrag, S::ballAngularDrag);
    assign("ballMaxAngularVelocity", ballMaxAngularVelocity, S::ballMaxAngularVelocity);
    // The limit 1 matches AddForceMode, whose enumerators are 0 and 1.
    S::ballForceMode = checkedEnum("ballForceMode", ballForceMode, 1, S::DEFAULT_BALL_BUMP_FORCE);
    S::tenorForceMode = checkedEnum("tenorForceMode", tenorForceMode, 1, S::DEFAULT_TENOR_BUMP_FORCE);
    assign("wallbumpForce", wallbumpForce, S::wallbumpForce);
    assign("wallPushForce", wallPushForce, S::wallPushForce);
    // This field already has an enumeration type, but it can still hold a number that names no
    // enumerator, so it goes back to an integer for the range test.
    S::cameraFollowMode = checkedEnum("cameraFollowMode", static_cast<std::int32_t>(cameraFollowMode), 2,
                                      S::FollowMode::followFull);
    S::useGoalAnimations =
        checkedEnum("useGoalAnimations", static_cast<std::int32_t>(useGoalAnimations), 1, BooleanAsEnum::True);
    S::useLowQualityBall =
        checkedEnum("useLowQualityBall", static_cast<std::int32_t>(useLowQualityBall), 1, BooleanAsEnum::False);
    // Raised once, after the last assignment, so that listeners such as PhysicsSettingsValue read
    // a finished table and not a mix of old and new values. It is raised even if some fields were
    // refused.
    physicsSettingsUpdatedEvent.raise();
}
