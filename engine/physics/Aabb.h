/*
 * Keeps a box as its lowest and highest corner and grows it to take in points or other boxes.
 */
#pragma once
// Axis-aligned box in world space, by its corners.
#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <limits>

namespace engine {

struct Aabb {
    // Starts inside out, so the first point becomes both corners: for x = 3, min and max both turn
    // into 3.
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    // Inclusive at the faces.
    bool contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    bool intersects(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    void encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void encapsulate(const Aabb& o) {
        // An empty box has huge corners the wrong way round; merging them would stretch this box
        // over the whole float range.
        if (!o.isEmpty()) {
            encapsulate(o.min);
            encapsulate(o.max);
        }
    }
};

} // namespace engine
