/*
 * Builds 3x3 affine matrices from transforms and maps points and rectangles through them. toRoot()
 * chains localMatrix() from a transform up to, but not including, the object that carries the
 * UiRoot, and the rectangle helpers push corners through apply(). Check invertible() before
 * inverting a result.
 */
#include "engine/ui/UiSpace.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiRoot.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine::uispace {

glm::mat3 localMatrix(const Transform& t) {
    const glm::vec3& p = t.localPosition();
    const glm::vec3& s = t.localScale();
    const glm::quat& q = t.localRotation();
    glm::mat3 m(1.0f);
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
        m[0] = glm::vec3(s.x, 0.0f, 0.0f);
        m[1] = glm::vec3(0.0f, s.y, 0.0f);
    } else {
        // Reads the rotation about z from where the x axis ends up: a quarter turn sends it to (0,
        // 1), so with an x scale of 2 the first column is (0, 2).
        const glm::vec3 xAxis = q * glm::vec3(1.0f, 0.0f, 0.0f);
        const float a = std::atan2(xAxis.y, xAxis.x);
        const float c = std::cos(a);
        const float sn = std::sin(a);
        m[0] = glm::vec3(c * s.x, sn * s.x, 0.0f);
        m[1] = glm::vec3(-sn * s.y, c * s.y, 0.0f);
    }
    m[2] = glm::vec3(p.x, p.y, 1.0f);
    return m;
}

UiRoot* rootOf(const Transform& t) {
    for (const Transform* at = &t; at != nullptr; at = at->parent()) {
        if (auto* root = at->gameObject().getComponent<UiRoot>()) {
            return root;
        }
    }
    return nullptr;
}

glm::mat3 toRoot(const Transform& t) {
    glm::mat3 m(1.0f);
    for (const Transform* at = &t; at != nullptr; at = at->parent()) {
        if (at->gameObject().getComponent<UiRoot>() != nullptr) {
            break;
        }
        // Each ancestor multiplies on the left, so a point meets the innermost placement first.
        m = localMatrix(*at) * m;
    }
    return m;
}

glm::vec2 apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

std::array<glm::vec2, 4> corners(const glm::mat3& m, const Rect& r) {
    return {apply(m, r.min()), apply(m, {r.x + r.width, r.y}), apply(m, r.max()), apply(m, {r.x, r.y + r.height})};
}

Rect bounds(const glm::mat3& m, const Rect& r) {
    const auto c = corners(m, r);
    glm::vec2 lo = c[0];
    glm::vec2 hi = c[0];
    // After a rotation any corner can be the extreme one, so all four are compared.
    for (glm::vec2 p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::fromMinMax(lo, hi);
}

bool invertible(const glm::mat3& m) {
    // The bottom row is 0, 0, 1 for these matrices, so the 2x2 part decides.
    const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    return std::isfinite(det) && std::abs(det) > 1e-10f;
}

glm::mat3 translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

glm::mat3 scaling(glm::vec2 s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}

} // namespace engine::uispace
