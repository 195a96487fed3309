#pragma once
// One row's handle on a value of the live tuning table, picked by key in the scene. Applying a
// settings file raises valueUpdatedEvent on every row, so each shows the value it now holds.
// Numbers are read and written the same way whatever the user's locale is ("2.5", never "2,5").
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <optional>
#include <string>
#include <string_view>

class PhysicsSettingsValue : public engine::Component {
public:
    enum class Key : int {
        DEFAULT = 0,
        bumpMaxForce = 10,
        bumpMinForce = 20,
        velocityForceMultiplierBall = 30,
        maxStunForce = 40,
        minStunForce = 50,
        bumpMaxForceTenor = 60,
        bumpMinForceTenor = 70,
        rotationSlowDown = 80,
        velocityForceMultiplierTenor = 90,
        stunRotateSpeedLimit = 100,
        minRotateSpeedLimit = 110,
        maxRotateSpeedLimit = 120,
        moveForce = 130,
        rotateForce = 140,
        tenorMass = 150,
        tenorDrag = 160,
        tenorAngularDrag = 170,
        tenorFloorDynamiceFriction = 180,
        tenorFloorStaticFriction = 190,
        tenorFloorBounciness = 200,
        tenorDynamiceFriction = 210,
        tenorStaticFriction = 220,
        tenorBounciness = 230,
        ballMass = 240,
        ballDrag = 250,
        ballAngularDrag = 260,
        ballMaxAngularVelocity = 270,
        ballForceMode = 280,
        tenorForceMode = 290,
        wallbumpForce = 300,
        wallPushForce = 310,
    };

    engine::Event<> valueUpdatedEvent;
    Key propertyKey = Key::DEFAULT;

    // The live value; the lowest float for DEFAULT and the two force modes, which are no floats.
    float getValue() const;
    // Stores the value (not for DEFAULT or the force modes), then raises valueUpdatedEvent.
    void setValue(float _newValue);
    // getValue() with exactly three decimals: 100 -> "100.000", 0.35 -> "0.350".
    std::string getValueString() const;
    void triggerUpdate();

    // The key's name as the table spells it ("tenorFloorDynamiceFriction"); "DEFAULT" for an
    // unknown number.
    static std::string_view keyName(Key _key);
    // A finite float typed by a person: surrounding blanks and a leading '+' allowed, a point as
    // the decimal mark, an exponent allowed. Nothing for anything else, for nan and infinities,
    // and for numbers too large, or too small but not 0, for a float.
    static std::optional<float> parseFloat(std::string_view _text);
    // Three decimals with a point, whatever the locale.
    static std::string formatFloat(float _value);

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PhysicsSettingsValue"; }

private:
    float* liveField() const;
};
