#pragma once
// The game's physics tuning table: forces, stun thresholds, spin limits, masses, drags, frictions,
// the two bump modes, the wall pushes and three presentation switches. Characters copy the values
// when they are made and the ball template takes its values once at start-up, so a change reaches
// only what is made afterwards. Every launch starts from these defaults; nothing loads a saved set
// unless the tuning screen applies one. The three switches are the exception: the options screen
// keeps them in their own record (OptionSwitches), applied at start-up.
#include "persistence/PhysicsSettingsContainer.h"

#include <cstdint>

class PhysicsSettings {
public:
    PhysicsSettings() = delete;

    // How a bump is applied to what it hits.
    enum class AddForceMode : std::int32_t { forceAtPosition = 0, directForce = 1 };
    // How the camera follows play (the same numbers the settings files store).
    using FollowMode = PhysicsFollowMode;

    static constexpr AddForceMode DEFAULT_BALL_BUMP_FORCE = AddForceMode::directForce;
    static constexpr AddForceMode DEFAULT_TENOR_BUMP_FORCE = AddForceMode::directForce;

    // Kicks on the ball: a dead-centre hit, a glancing hit, and the share of the kicker's speed.
    static inline float bumpMaxForce = 100;
    static inline float bumpMinForce = 90;
    static inline float velocityForceMultiplierBall = 25;
    // Relative bump force that stuns longest, and below which nobody is stunned.
    static inline float maxStunForce = 750;
    static inline float minStunForce = 100;
    // Bumps on another character.
    static inline float bumpMaxForceTenor = 500;
    static inline float bumpMinForceTenor = 300;
    // Per second, how fast the spin limit falls back to its resting value.
    static inline float rotationSlowDown = 1;
    static inline float velocityForceMultiplierTenor = 250;
    // Spin limits in radians per second. 0 while driving or stunned: no turning at all.
    static inline float stunRotateSpeedLimit = 0;
    static inline float minRotateSpeedLimit = 3.5f;
    static inline float maxRotateSpeedLimit = 5.5f;
    // Forward acceleration while the button is held; spin impulse per physics step.
    static inline float moveForce = 40;
    static inline float rotateForce = 1;
    // The character's body and its two colliders (floor contact and body).
    static inline float tenorMass = 100;
    static inline float tenorDrag = 3;
    static inline float tenorAngularDrag = 0.5f;
    static inline float tenorFloorDynamiceFriction = 0.6f;
    static inline float tenorFloorStaticFriction = 0.1f;
    static inline float tenorFloorBounciness = 0;
    static inline float tenorDynamiceFriction = 0.25f;
    static inline float tenorStaticFriction = 0.5f;
    static inline float tenorBounciness = 0.2f;
    // The ball's body; its spin limit in radians per second.
    static inline float ballMass = 25;
    static inline float ballDrag = 1.1f;
    static inline float ballAngularDrag = 0.35f;
    static inline float ballMaxAngularVelocity = 20;
    static inline AddForceMode ballForceMode = DEFAULT_BALL_BUMP_FORCE;
    static inline AddForceMode tenorForceMode = DEFAULT_TENOR_BUMP_FORCE;
    // Bumper walls: a velocity change on contact, an acceleration while touching.
    static inline float wallbumpForce = 3;
    static inline float wallPushForce = 80;
    // Switches the options screen cycles.
    static inline FollowMode cameraFollowMode = FollowMode::followFull;
    static inline BooleanAsEnum useGoalAnimations = BooleanAsEnum::True;
    static inline BooleanAsEnum useLowQualityBall = BooleanAsEnum::False;

    // Puts every value back to its launch default (tests, and a tuning session starting over).
    static void restoreDefaults();
};
