/*
 * Writes the defaults into the static tuning table by plain assignment, raising no event, so
 * characters already made keep the values they copied.
 */
#include "physics/PhysicsSettings.h"

// The same numbers as the launch values in the header; the settings tests hold both to the table.
void PhysicsSettings::restoreDefaults() {
    bumpMaxForce = 100;
    bumpMinForce = 90;
    velocityForceMultiplierBall = 25;
    maxStunForce = 750;
    minStunForce = 100;
    bumpMaxForceTenor = 500;
    bumpMinForceTenor = 300;
    rotationSlowDown = 1;
    velocityForceMultiplierTenor = 250;
    stunRotateSpeedLimit = 0;
    minRotateSpeedLimit = 3.5f;
    maxRotateSpeedLimit = 5.5f;
    moveForce = 40;
    rotateForce = 1;
    tenorMass = 100;
    tenorDrag = 3;
    tenorAngularDrag = 0.5f;
    tenorFloorDynamiceFriction = 0.6f;
    tenorFloorStaticFriction = 0.1f;
    tenorFloorBounciness = 0;
    tenorDynamiceFriction = 0.25f;
    tenorStaticFriction = 0.5f;
    tenorBounciness = 0.2f;
    ballMass = 25;
    ballDrag = 1.1f;
    ballAngularDrag = 0.35f;
    ballMaxAngularVelocity = 20;
    // The modes come from the header's constants, so unlike the numbers typed out here they cannot
    // drift from the launch values.
    ballForceMode = DEFAULT_BALL_BUMP_FORCE;
    tenorForceMode = DEFAULT_TENOR_BUMP_FORCE;
    wallbumpForce = 3;
    wallPushForce = 80;
    // A caller that wants the player's saved switches back has to apply their record again after
    // this.
    cameraFollowMode = FollowMode::followFull;
    useGoalAnimations = BooleanAsEnum::True;
    useLowQualityBall = BooleanAsEnum::False;
}
