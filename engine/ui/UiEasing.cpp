/*
 * Computes the tween curves, with apply() clamping the time and then choosing a formula by ease
 * and steepness. Both bounce eases go through bounceOut(), which does no clamping of its own.
 */
#include "engine/ui/UiEasing.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

float UiEasing::bounceOut(float t) {
    // Four falling arcs, each a quarter as high as the one before.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        // Centres the arc on its lowest point: at either end t is 0.5 / d from it, so n * t * t is
        // 0.25 and the curve reaches 1.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float UiEasing::apply(UiEase ease, float t, bool steeper) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float halfPi = glm::half_pi<float>();
    switch (ease) {
    case UiEase::Linear:
        return t;
    case UiEase::EaseIn:
        return steeper ? t * t * t : 1.0f - std::cos(t * halfPi);
    case UiEase::EaseOut: {
        if (steeper) {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        return std::sin(t * halfPi);
    }
    case UiEase::EaseInOut: {
        if (steeper) {
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            // Mirrors the first half: t = 0.75 gives u = 0.5 and a result of 0.9375, matching
            // 0.0625 at t = 0.25.
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * 0.5f;
        }
        return 0.5f - 0.5f * std::cos(t * glm::pi<float>());
    }
    case UiEase::BounceIn:
        return 1.0f - bounceOut(1.0f - t);
    case UiEase::BounceOut:
        return bounceOut(t);
    }
    return t;
}

} // namespace engine
