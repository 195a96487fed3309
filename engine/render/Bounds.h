#pragma once
// Axis-aligned box by centre and extents (half sizes), in whatever space its owner says.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>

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
    // The eight corners; corner i takes the max side on x, y, z where bit 0, 1, 2 of i is set.
    std::array<glm::vec3, 8> corners() const {
        std::array<glm::vec3, 8> c{};
        for (std::size_t i = 0; i < c.size(); ++i) {
            c[i] = center + extents * glm::vec3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        }
        return c;
    }
    // The box around this box after a transform (all eight corners).
    Bounds transformed(const glm::mat4& m) const;
};

} // namespace engine
