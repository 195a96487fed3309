/*
 * Provides vector, rotation, smoothing, angle and colour helpers that give defined results for
 * degenerate input such as zero vectors, empty ranges or zero time steps. Several build on each
 * other: normalizedSafe returns an exact zero vector that the rotation helpers test for, repeat
 * underlies the wrapping functions, and angleBetween drives rotateTowards and signedAngle. The
 * functions keep no state; the smoothDamp pair leaves its velocity with the caller, who must pass
 * the same variable on each step.
 */
#include "engine/core/MathUtil.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
constexpr float kEpsilon = 1e-6f;

float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // Adding 360 to a tiny negative remainder can round to exactly 360, which would leave the
    // half-open range. Ordinary case: -90 becomes 270.
    return d >= 360.0f ? 0.0f : d;
}
} // namespace

glm::vec3 normalizedSafe(const glm::vec3& v) {
    const float len = glm::length(v);
    // A NaN length also fails this comparison and gives the zero vector.
    return len > kEpsilon ? v / len : glm::vec3(0.0f);
}

glm::vec2 normalizedSafe(const glm::vec2& v) {
    const float len = glm::length(v);
    return len > kEpsilon ? v / len : glm::vec2(0.0f);
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = normalizedSafe(forward);
    if (f == glm::vec3(0.0f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    glm::vec3 r = glm::cross(up, f);
    // A zero up vector lands here too. The substitute axis is z unless forward is already close to
    // z, so the new cross product cannot vanish.
    if (glm::length(r) < kEpsilon) {
        // Looking straight along up: any right-angle axis will do.
        r = glm::cross(std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    // Rebuilt from f and r because the given up need not be at right angles to forward; the matrix
    // columns must be orthonormal for quat_cast.
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float angleBetween(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so abs picks the shorter angle. The cap at 1 stops rounding
    // from pushing acos into NaN. A dot of 0.7071 gives about 90 degrees.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

float angleBetween(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 na = normalizedSafe(a);
    const glm::vec3 nb = normalizedSafe(b);
    if (na == glm::vec3(0.0f) || nb == glm::vec3(0.0f)) {
        return 0.0f;
    }
    return glm::degrees(std::acos(std::clamp(glm::dot(na, nb), -1.0f, 1.0f)));
}

float signedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float unsignedAngle = angleBetween(from, to);
    // From +x to +y the cross product is +z, so axis +z gives 90 and axis -z gives -90. A zero
    // product counts as positive, so opposite vectors give 180.
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) by a polynomial: at x = 1 it gives 1 / 2.715, about 0.3683, against
    // 0.3679.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the gap the spring sees, and through it the speed. maxSpeed must not be negative, as
    // clamp needs its low bound no higher than its high one.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    // From 0 to 10 at rest with smoothTime 1, deltaTime 0.5 and a large maxSpeed: change is -10,
    // temp is -10, and output is 10 - 20 * 0.3683, about 2.63.
    float output = target + (change + temp) * decay;
    // No overshoot past the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& targetIn, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - targetIn;
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    if (length > maxChange && length > 0.0f) {
        // Scales the whole vector so its direction is kept: (30, 40, 0) with maxChange 5 becomes
        // (3, 4, 0).
        change *= maxChange / length;
    }
    const glm::vec3 target = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // A positive dot means the output lies beyond the target as seen from the start, so it snaps
    // there and the velocity becomes zero.
    if (glm::dot(targetIn - current, output - targetIn) > 0.0f) {
        output = targetIn;
        velocity = (output - targetIn) / deltaTime;
    }
    return output;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerpClamped(float a, float b, float t) { return a + (b - a) * clamp01(t); }
glm::vec3 lerpClamped(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }
Color lerpClamped(const Color& a, const Color& b, float t) { return a + (b - a) * clamp01(t); }
glm::quat slerpClamped(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float inverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    // Also works for a descending range: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
    return clamp01((value - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target keeps a fixed step from swinging back and forth around it.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    const glm::vec3 d = target - current;
    const float distance = glm::length(d);
    // The separate zero test protects the division below when the step is negative.
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + d / distance * maxDistanceDelta;
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle <= 0.0f) {
        return to;
    }
    // Turns the step into a slerp fraction: 30 degrees out of 90 gives 1/3. The cap at 1 prevents
    // turning past the goal, and the zero angle was handled above to avoid dividing by it.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float repeat(float t, float length) {
    if (length <= 0.0f) {
        return 0.0f;
    }
    // floor rather than truncation makes negatives wrap upwards: t = -1 with length 3 gives 2. The
    // clamp absorbs rounding, so the result can equal length.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    if (length <= 0.0f) {
        return 0.0f;
    }
    t = repeat(t, length * 2.0f);
    // Folds a period of twice the length into a triangle: with length 3, t = 4 gives 3 - 1 = 2.
    return length - std::abs(t - length);
}

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    // From 10 to 350 repeat gives 340, which becomes -20. Exactly 180 stays positive.
    if (d > 180.0f) {
        d -= 360.0f;
    }
    return d;
}

glm::vec3 rgbToHsv(const glm::vec3& rgb) {
    const float maxC = std::max({rgb.r, rgb.g, rgb.b});
    const float minC = std::min({rgb.r, rgb.g, rgb.b});
    const float delta = maxC - minC;
    float h = 0.0f;
    if (delta > 0.0f) {
        if (maxC == rgb.r) {
            h = (rgb.g - rgb.b) / delta;
        } else if (maxC == rgb.g) {
            h = 2.0f + (rgb.b - rgb.r) / delta;
        } else {
            h = 4.0f + (rgb.r - rgb.g) / delta;
        }
        h /= 6.0f;
        // Red as maximum with more blue than green gives a negative hue: (1, 0, 0.5) yields -1/12,
        // which wraps to 11/12. Greys skip this block and keep hue 0.
        if (h < 0.0f) {
            h += 1.0f;
        }
    }
    const float s = maxC > 0.0f ? delta / maxC : 0.0f;
    return {h, s, maxC};
}

glm::vec3 hsvToRgb(const glm::vec3& hsv) {
    const float h = repeat(hsv.x, 1.0f) * 6.0f;
    const float s = clamp01(hsv.y);
    const float v = hsv.z;
    // Rounding in repeat can leave h at exactly 6, which the modulo sends back to sector 0.
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // v is the largest channel, p the smallest, q falls and t rises across a sector. Hue 0.5 with
    // s = v = 1 gives sector 3, f = 0 and the colour (0, 1, 1). v is not clamped, so brightness
    // above 1 carries through.
    switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

Color rgbToHsv(const Color& rgb) { return Color(rgbToHsv(glm::vec3(rgb)), rgb.a); }
Color hsvToRgb(const Color& hsv) { return Color(hsvToRgb(glm::vec3(hsv)), hsv.a); }

glm::quat angleAxis(float degrees, const glm::vec3& axis) {
    const glm::vec3 a = normalizedSafe(axis);
    if (a == glm::vec3(0.0f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(glm::radians(degrees), a);
}

glm::quat fromEulerDegrees(const glm::vec3& degrees) {
    // The rightmost factor acts first. eulerDegrees takes its angles from this same product, so
    // the two must change together.
    return angleAxis(degrees.y, {0, 1, 0}) * angleAxis(degrees.x, {1, 0, 0}) * angleAxis(degrees.z, {0, 0, 1});
}

glm::vec3 eulerDegrees(const glm::quat& q) {
    // R = Ry * Rx * Rz; m[col][row] in GLM.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Near a pitch of 90 degrees both arguments of each atan2 shrink towards zero and the angles
    // become unreliable.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // Only the combination of yaw and roll matters here: pitch 90, yaw 30, roll 10 comes back
        // as pitch 90, yaw 20, roll 0.
        z = 0.0f;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

} // namespace engine
