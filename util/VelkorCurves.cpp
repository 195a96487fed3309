/*
 * Loads one curve library on first use and keeps it in s_instance for later look-ups. getCurve()
 * uses the enum value as an index into curveData, so the list order must match the enum.
 */
#include "util/VelkorCurves.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "util/ResourcesHelper.h"

#include <string>

BB_REGISTER_COMPONENT(VelkorCurves)

bool VelkorCurves::loadInstance() {
    if (s_instance) {
        return true;
    }
    // A failed load leaves s_instance empty, so the next look-up tries again.
    s_instance = ResourcesHelper::LoadTemplateComponent<VelkorCurves>(pathToCurveData);
    return static_cast<bool>(s_instance);
}

const AnimationCurve& VelkorCurves::getCurve(VelkorCurve _curve) {
    static const AnimationCurve flat({{0.0f, 1.0f, 0.0f, 0.0f}});
    loadInstance();
    VelkorCurves* library = s_instance.get();
    const auto index = static_cast<std::size_t>(_curve);
    // A failed load, an index past the end and an empty entry all fall back to the flat curve,
    // whose single key has the value 1.
    if (!library || index >= library->curveData.size() || !library->curveData[index]) {
        engine::log::error("curve " + std::to_string(static_cast<int>(_curve)) + " missing from " +
                           pathToCurveData);
        return flat;
    }
    return library->curveData[index]->curve;
}

void VelkorCurves::onDestroy() {
    // The end of some other library object must not drop the stored one.
    if (s_instance.get() == this) {
        s_instance.reset();
    }
}

void VelkorCurves::describe(engine::FieldVisitor& f) {
    f.field("curveData", curveData);
}
