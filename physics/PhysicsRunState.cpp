// The physics' per-run state: the ball and its events, and the physics constants, which go back to
// their defaults.
#include "physics/OptionSwitches.h"
#include "physics/PhysicsBall.h"
#include "physics/PhysicsSettings.h"
#include "util/RunState.h"

namespace {
// Ties the physics' static variables to one owner name and one reset function. The two events are
// handed over as objects, but the other entries are bare strings that the compiler can't check
// against the variables they name. Renaming or adding a value in PhysicsSettings therefore means
// editing this list by hand as well as restoreDefaults. The lambda captures nothing and only
// writes statics, so it can run more than once with the same result. Nothing else in this file
// uses the object, so it takes effect through its construction during static initialisation.
const RunState::Owner physicsRunState{
    "physics",
    {
        RunState::event("PhysicsBall::ballCreatedEvent", PhysicsBall::ballCreatedEvent),
        RunState::event("PhysicsBall::ballDestroyedEvent", PhysicsBall::ballDestroyedEvent),
        RunState::setEachRun("PhysicsBall::s_templatePath"),
        RunState::handle("PhysicsBall::s_instance"),
        RunState::handle("PhysicsBall::s_transform"),
        RunState::handle("PhysicsBall::s_body"),
        RunState::handle("PhysicsBall::s_object"),
        RunState::field("PhysicsSettings::bumpMaxForce"),
        RunState::field("PhysicsSettings::bumpMinForce"),
        RunState::field("PhysicsSettings::velocityForceMultiplierBall"),
        RunState::field("PhysicsSettings::maxStunForce"),
        RunState::field("PhysicsSettings::minStunForce"),
        RunState::field("PhysicsSettings::bumpMaxForceTenor"),
        RunState::field("PhysicsSettings::bumpMinForceTenor"),
        RunState::field("PhysicsSettings::rotationSlowDown"),
        RunState::field("PhysicsSettings::velocityForceMultiplierTenor"),
        RunState::field("PhysicsSettings::stunRotateSpeedLimit"),
        RunState::field("PhysicsSettings::minRotateSpeedLimit"),
        RunState::field("PhysicsSettings::maxRotateSpeedLimit"),
        RunState::field("PhysicsSettings::moveForce"),
        RunState::field("PhysicsSettings::rotateForce"),
        RunState::field("PhysicsSettings::tenorMass"),
        RunState::field("PhysicsSettings::tenorDrag"),
        RunState::field("PhysicsSettings::tenorAngularDrag"),
        RunState::field("PhysicsSettings::tenorFloorDynamiceFriction"),
        RunState::field("PhysicsSettings::tenorFloorStaticFriction"),
        RunState::field("PhysicsSettings::tenorFloorBounciness"),
        RunState::field("PhysicsSettings::tenorDynamiceFriction"),
        RunState::field("PhysicsSettings::tenorStaticFriction"),
        RunState::field("PhysicsSettings::tenorBounciness"),
        RunState::field("PhysicsSettings::ballMass"),
        RunState::field("PhysicsSettings::ballDrag"),
        RunState::field("PhysicsSettings::ballAngularDrag"),
        RunState::field("PhysicsSettings::ballMaxAngularVelocity"),
        RunState::field("PhysicsSettings::ballForceMode"),
        RunState::field("PhysicsSettings::tenorForceMode"),
        RunState::field("PhysicsSettings::wallbumpForce"),
        RunState::field("PhysicsSettings::wallPushForce"),
        RunState::field("PhysicsSettings::cameraFollowMode"),
        RunState::field("PhysicsSettings::useGoalAnimations"),
        RunState::field("PhysicsSettings::useLowQualityBall"),
        RunState::field("OptionSwitches::s_record"),
    },
    [] {
        // Covers the three presentation switches too: cameraFollowMode goes back to followFull
        // together with the forces. No event is raised, so a listener on
        // physicsSettingsUpdatedEvent does not hear of this.
        PhysicsSettings::restoreDefaults();
        // The switches' record is stored apart from the table and restoreDefaults does not touch
        // it. Left in place, it would carry the earlier run's record over into the next.
        OptionSwitches::s_record.reset();
    }};
} // namespace
