#pragma once
// Holds one authored curve; the curve library's entries are objects carrying one of these.
// Scene/template data: {"type": "VelkorCurveObject", "curve": {"keys": [[t, v, in, out], ...]}}
#include "engine/core/Component.h"
#include "util/AnimationCurve.h"

class VelkorCurveObject : public engine::Component {
public:
    AnimationCurve curve;

    void describe(engine::FieldVisitor& f) override;
};
