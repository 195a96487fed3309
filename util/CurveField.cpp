/*
 * Passes a curve's JSON form through the visitor and parses the result back, so reading and
 * writing share one path.
 */
#include "util/CurveField.h"

#include "engine/core/FieldVisitor.h"

#include <nlohmann/json.hpp>

void curveField(engine::FieldVisitor& _visitor, std::string_view _name, AnimationCurve& _curve,
                const std::string& _owner) {
    nlohmann::json data = _curve.toJson();
    _visitor.field(_name, data);
    _curve = AnimationCurve::fromJson(data, _owner);
}
