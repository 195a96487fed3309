#pragma once
// Axis-aligned box by centre and extents (half sizes), in whatever space its owner says.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    static Bounds fromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    // Inclusive at the faces.
    bool contains(const glm::vec3& p) const;
    bool intersects(const Bounds& other) const;
    void encapsulate(const glm::vec3& p);
    void encapsulate(const Bounds& other);
    // The box around this box after a transform (all eight corners).
    Bounds transformed(const glm::mat4& m) const;
};

} // namespace engine
