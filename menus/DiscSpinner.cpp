/*
 * Turns the object about its z axis on unscaled time. Enabling restarts the appearing phase, in
 * which update reads the speed from the curve; once that ends, the speed rests at baseSpeed until
 * the next enable.
 */
#include "menus/DiscSpinner.h"

#include "util/CurveField.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

BB_REGISTER_COMPONENT(DiscSpinner)

void DiscSpinner::onEnable() {
    currentSpeed = baseSpeed;
    startTimeUnscaled = engine::Time::unscaledTime();
    m_appearing = true;
}

void DiscSpinner::onDisable() { m_appearing = false; }

void DiscSpinner::update() {
    if (m_appearing) {
        const float elapsed = engine::Time::unscaledTime() - startTimeUnscaled;
        // A duration of zero or less ends the phase at once and avoids the division.
        const float t = initialSpinDuration > 0.0f ? std::min(1.0f, elapsed / initialSpinDuration) : 1.0f;
        // With baseSpeed 20, a curve value of 2 gives 40 degrees per second.
        currentSpeed = spinSpeedCurve.empty() ? baseSpeed : spinSpeedCurve.evaluate(t) * baseSpeed;
        if (t >= 1.0f) {
            currentSpeed = baseSpeed;
            m_appearing = false;
        }
    }
    transform().rotate(glm::vec3(0.0f, 0.0f, 1.0f), currentSpeed * engine::Time::unscaledDeltaTime());
}

void DiscSpinner::describe(engine::FieldVisitor& f) {
    curveField(f, "spinSpeedCurve", spinSpeedCurve, "DiscSpinner");
    f.field("currentSpeed", currentSpeed);
    f.field("baseSpeed", baseSpeed);
    f.field("initialSpinDuration", initialSpinDuration);
}
