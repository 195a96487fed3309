/*
 * Hands the curve to curveField under the key "curve", along with the object's name.
 */
#include "util/VelkorCurveObject.h"

#include "util/CurveField.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(VelkorCurveObject)

void VelkorCurveObject::describe(engine::FieldVisitor& f) {
    curveField(f, "curve", curve, gameObject().name());
}
