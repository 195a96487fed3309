#pragma once
// A curve as a component field: scene files keep it in its JSON form, the component keeps the
// parsed curve.
#include "util/AnimationCurve.h"

#include <string>
#include <string_view>

namespace engine {
class FieldVisitor;
}

// Reads or writes `curve` under `name`; bad entries are skipped with a warning naming `owner`.
void curveField(engine::FieldVisitor& _visitor, std::string_view _name, AnimationCurve& _curve,
                const std::string& _owner);
