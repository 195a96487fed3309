/*
 * Walks the tuning table's fields for whichever RecordFields visitor is passed in, so this one
 * list serves both writing and reading. Writing stores the members in the order given here.
 * Reading finds them by name, so the order may differ in a file but the spelling may not.
 */
#include "persistence/PhysicsSettingsContainer.h"

void PhysicsSettingsContainer::visitOwnFields(RecordFields& fields) {
    fields.field("bumpMaxForce", bumpMaxForce);
    fields.field("bumpMinForce", bumpMinForce);
    fields.field("velocityForceMultiplierBall", velocityForceMultiplierBall);
    fields.field("maxStunForce", maxStunForce);
    fields.field("minStunForce", minStunForce);
    fields.field("bumpMaxForceTenor", bumpMaxForceTenor);
    fields.field("bumpMinForceTenor", bumpMinForceTenor);
    fields.field("rotationSlowDown", rotationSlowDown);
    fields.field("velocityForceMultiplierTenor", velocityForceMultiplierTenor);
    fields.field("stunRotateSpeedLimit", stunRotateSpeedLimit);
    fields.field("minRotateSpeedLimit", minRotateSpeedLimit);
    fields.field("maxRotateSpeedLimit", maxRotateSpeedLimit);
    fields.field("moveForce", moveForce);
    fields.field("rotateForce", rotateForce);
    fields.field("tenorMass", tenorMass);
    fields.field("tenorDrag", tenorDrag);
    fields.field("tenorAngularDrag", tenorAngularDrag);
    // The spelling "Dynamice" is part of the stored format. Changing the string would make files
    // that hold the old name fail to load with a missing member.
    fields.field("tenorFloorDynamiceFriction", tenorFloorDynamiceFriction);
    fields.field("tenorFloorStaticFriction", tenorFloorStaticFriction);
    fields.field("tenorFloorBounciness", tenorFloorBounciness);
    fields.field("tenorDynamiceFriction", tenorDynamiceFriction);
    fields.field("tenorStaticFriction", tenorStaticFriction);
    fields.field("tenorBounciness", tenorBounciness);
    fields.field("ballMass", ballMass);
    fields.field("ballDrag", ballDrag);
    fields.field("ballAngularDrag", ballAngularDrag);
    fields.field("ballMaxAngularVelocity", ballMaxAngularVelocity);
    // Both force modes are written as plain integers, while the three fields at the end go out as
    // enumeration objects with a type name.
    fields.field("ballForceMode", ballForceMode);
    fields.field("tenorForceMode", tenorForceMode);
    fields.field("wallbumpForce", wallbumpForce);
    fields.field("wallPushForce", wallPushForce);
    fields.enumField("cameraFollowMode", FOLLOW_MODE_TYPE, cameraFollowMode);
    fields.enumField("useGoalAnimations", BOOLEAN_AS_ENUM_TYPE, useGoalAnimations);
    fields.enumField("useLowQualityBall", BOOLEAN_AS_ENUM_TYPE, useLowQualityBall);
}
