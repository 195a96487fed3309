#include "util/VelkorCurveObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

BB_REGISTER_COMPONENT(VelkorCurveObject)

void VelkorCurveObject::describe(engine::FieldVisitor& f) {
    nlohmann::json data = curve.toJson();
    f.field("curve", data);
    curve = AnimationCurve::fromJson(data, gameObject().name());
}
