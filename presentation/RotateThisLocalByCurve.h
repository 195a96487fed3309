#pragma once
// Turns an object about its up direction by a curve that repeats every rotationDuration
// seconds of game time. The curve's value is applied every frame, so it reads as degrees per
// frame: swinging flags and sweeping lights are curves that go positive and negative.
#include "util/AnimationCurve.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RotateThisLocalByCurve : public engine::Component {
public:
    engine::Ref<engine::Transform> cachedTransform;
    AnimationCurve curve;
    float rotationDuration = 5.0f;
    float curveValue = 0.0f;

    void awake() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
};
