#pragma once
// A stored copy of the physics tuning table, kept in ".velkorpsc" files by the tuning screen.
// Copying between the live table and this record lives with the table itself
// (physics/PhysicsSettingsContainerSync.cpp).
#include "persistence/DataContainer.h"

#include "engine/core/Event.h"

#include <cstdint>

// How the camera follows play; the table knows it as its FollowMode.
enum class PhysicsFollowMode : std::int32_t { aspectOnly = 0, follow = 1, followFull = 2 };

// A yes/no switch in a form that an option toggle can cycle.
enum class BooleanAsEnum : std::int32_t { False = 0, True = 1 };

class PhysicsSettingsContainer : public DataContainer {
public:
    static constexpr std::string_view CLASS_NAME = "PhysicsSettingsContainer";
    // The enumerations' type names in the file.
    static constexpr std::string_view FOLLOW_MODE_TYPE = "PhysicsSettings+FollowMode";
    static constexpr std::string_view BOOLEAN_AS_ENUM_TYPE = "BooleanAsEnum";
    static constexpr std::int32_t DIRECT_FORCE = 1;

    float bumpMaxForce = 0;
    float bumpMinForce = 0;
    float velocityForceMultiplierBall = 0;
    float maxStunForce = 0;
    float minStunForce = 0;
    float bumpMaxForceTenor = 0;
    float bumpMinForceTenor = 0;
    float rotationSlowDown = 0;
    float velocityForceMultiplierTenor = 0;
    float stunRotateSpeedLimit = 0;
    float minRotateSpeedLimit = 0;
    float maxRotateSpeedLimit = 0;
    float moveForce = 0;
    float rotateForce = 0;
    float tenorMass = 0;
    float tenorDrag = 0;
    float tenorAngularDrag = 0;
    float tenorFloorDynamiceFriction = 0;
    float tenorFloorStaticFriction = 0;
    float tenorFloorBounciness = 0;
    float tenorDynamiceFriction = 0;
    float tenorStaticFriction = 0;
    float tenorBounciness = 0;
    float ballMass = 0;
    float ballDrag = 0;
    float ballAngularDrag = 0;
    float ballMaxAngularVelocity = 0;
    // Numeric values of the table's AddForceMode (0 force at position, 1 direct force).
    std::int32_t ballForceMode = DIRECT_FORCE;
    std::int32_t tenorForceMode = DIRECT_FORCE;
    float wallbumpForce = 0;
    float wallPushForce = 0;
    PhysicsFollowMode cameraFollowMode = PhysicsFollowMode::aspectOnly;
    BooleanAsEnum useGoalAnimations = BooleanAsEnum::False;
    BooleanAsEnum useLowQualityBall = BooleanAsEnum::False;

    // Raised once each time a record is applied to the live table.
    static inline engine::Event<> physicsSettingsUpdatedEvent;

    // Copies every live value into this record.
    void setDataFromPhysicsSettings();
    // Copies this record into the live table, then raises physicsSettingsUpdatedEvent.
    void setPhysicsSettingsFromData();

    std::string_view className() const override { return CLASS_NAME; }
    void visitOwnFields(RecordFields& fields) override;
};
