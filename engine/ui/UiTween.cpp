/*
 * Advances a factor by frame time, eases it and hands the result to the subclass's onSample().
 * update() waits out the delay, steps the factor in the current direction, wraps or reflects it by
 * style and samples it. play() changes direction without touching the factor, so a reversal goes
 * on from the present value, while resetToBeginning() and beginSetup() clear m_started so the
 * delay runs again.
 */
#include "engine/ui/UiTween.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Needs at least one key, in rising x order; t outside the keys takes the nearest end value. With
// keys (0, 0) and (0.5, 1), t = 0.25 gives 0.5.
float curveValue(const std::vector<glm::vec2>& keys, float t) {
    if (t <= keys.front().x) {
        return keys.front().y;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const glm::vec2 a = keys[i - 1];
            const glm::vec2 b = keys[i];
            const float span = b.x - a.x;
            return span > 0.0f ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
        }
    }
    return keys.back().y;
}
} // namespace

void UiTween::setTweenFactor(float factor) {
    m_factor = std::clamp(factor, 0.0f, 1.0f);
    sample(m_factor, false);
}

void UiTween::resetToBeginning() {
    m_started = false;
    m_factor = m_direction < 0 ? 1.0f : 0.0f;
    sample(m_factor, false);
}

void UiTween::play(bool forward) {
    m_direction = forward ? 1 : -1;
    setEnabled(true);
}

float UiTween::easedFactor(float factor) const {
    if (customCurve) {
        return customCurve(factor);
    }
    if (!curve.empty()) {
        return curveValue(curve, factor);
    }
    return UiEasing::apply(method, factor, steeperCurves);
}

void UiTween::sample(float factor, bool finished) { onSample(easedFactor(std::clamp(factor, 0.0f, 1.0f)), finished); }

void UiTween::beginSetup(float newDuration, float newDelay) {
    duration = newDuration;
    delay = newDelay;
    style = Style::Once;
    method = UiEase::Linear;
    // A reused tween must not keep the curves or listeners of its previous run; steeperCurves and
    // ignoreTimeScale are left as they were.
    curve.clear();
    customCurve = nullptr;
    onFinished.clear();
    m_direction = 1;
    m_factor = 0.0f;
    m_started = false;
    setEnabled(true);
}

void UiTween::update() {
    const double now = ignoreTimeScale ? Time::unscaledTimePrecise() : Time::timePrecise();
    float delta = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!m_started) {
        // The frame a tween starts only notes the time: it moves from the next frame on.
        m_started = true;
        m_startTime = now + delay;
        delta = 0.0f;
    }
    if (now < m_startTime) {
        return;
    }
    const float step = duration > 0.0f ? delta / duration : 1.0f;
    m_factor += step * static_cast<float>(m_direction);

    if (style == Style::Loop) {
        // Keeps the overshoot: 1.25 becomes 0.25, and -0.25 becomes 0.75.
        if (m_factor > 1.0f) {
            m_factor -= std::floor(m_factor);
        } else if (m_factor < 0.0f) {
            m_factor += std::ceil(-m_factor);
        }
    } else if (style == Style::PingPong) {
        if (m_factor > 1.0f) {
            // Reflects the overshoot, 1.2 to 0.8; the clamp below catches a step longer than a
            // whole pass.
            m_factor = 1.0f - (m_factor - 1.0f);
            m_direction = -1;
        } else if (m_factor < 0.0f) {
            m_factor = -m_factor;
            m_direction = 1;
        }
        m_factor = std::clamp(m_factor, 0.0f, 1.0f);
    }

    // The starting frame of a forward tween has a zero step and a factor of 0, which would
    // otherwise count as having arrived.
    const bool done = style == Style::Once && (m_factor >= 1.0f || m_factor <= 0.0f) &&
                      (duration <= 0.0f || step != 0.0f);
    if (style == Style::Once && (m_factor >= 1.0f || m_factor <= 0.0f)) {
        m_factor = std::clamp(m_factor, 0.0f, 1.0f);
    }
    if (!done) {
        sample(m_factor, false);
        return;
    }
    if (duration <= 0.0f) {
        m_factor = m_direction > 0 ? 1.0f : 0.0f;
    }
    sample(m_factor, true);
    setEnabled(false);
    onFinished.raise();
}

void UiTween::describe(FieldVisitor& f) {
    f.field("duration", duration);
    f.field("delay", delay);
    f.field("method", method);
    f.field("steeperCurves", steeperCurves);
    f.field("style", style);
    f.field("ignoreTimeScale", ignoreTimeScale);
    f.field("curve", curve);
}

} // namespace engine
