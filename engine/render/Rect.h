#pragma once
// A 2D rectangle: (x, y) is the bottom-left corner. UI rectangles are in pixels with the origin at
// the bottom-left of the screen and y up; texture rectangles are in 0..1 with v up.
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect fromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static Rect centered(glm::vec2 center, glm::vec2 size) {
        return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 size() const { return {width, height}; }
    bool empty() const { return width <= 0.0f || height <= 0.0f; }
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    // The overlap; empty (zero size) when they do not overlap.
    Rect intersect(const Rect& o) const {
        const glm::vec2 lo = glm::max(min(), o.min());
        const glm::vec2 hi = glm::max(lo, glm::min(max(), o.max()));
        return fromMinMax(lo, hi);
    }
    bool operator==(const Rect&) const = default;
};

} // namespace engine
