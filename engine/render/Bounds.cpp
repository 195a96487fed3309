/*
 * Tests, grows and transforms boxes; growing goes through min and max corners and back to centre
 * and extents.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace engine {

bool Bounds::contains(const glm::vec3& p) const {
    const glm::vec3 lo = min();
    const glm::vec3 hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& other) const {
    const glm::vec3 d = glm::abs(center - other.center);
    const glm::vec3 e = extents + other.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

// A default box is a point at the origin, so growing one keeps the origin inside.
void Bounds::encapsulate(const glm::vec3& p) {
    *this = fromMinMax(glm::min(min(), p), glm::max(max(), p));
}

void Bounds::encapsulate(const Bounds& other) {
    *this = fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds Bounds::transformed(const glm::mat4& m) const {
    // Arvo's method: the new extents are the absolute linear part applied to the old extents.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e(0.0f);
    // glm indexes column first, hence m[col][row]. A quarter turn about z takes extents (2, 1, 0)
    // to (1, 2, 0).
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            e[row] += glm::abs(m[col][row]) * extents[col];
        }
    }
    return {c, e};
}

} // namespace engine
