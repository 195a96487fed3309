#pragma once
// Small picture measurements for the match screenshot: share of pixels of a kind, and the
// connected patches of a kind with their size and shape.
#include "engine/core/MathUtil.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace picture {

using Kind = std::function<bool(const engine::Color&)>;

struct Blob {
    int area = 0;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
    // Round things fill much of their box and are about as wide as tall.
    bool roundish() const {
        const float w = static_cast<float>(width());
        const float h = static_cast<float>(height());
        return std::max(w, h) <= 2.0f * std::min(w, h) && static_cast<float>(area) >= 0.45f * w * h;
    }
};

inline float share(const engine::Image& img, const Kind& kind) {
    int hits = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            hits += kind(img.pixel(x, y)) ? 1 : 0;
        }
    }
    return static_cast<float>(hits) / static_cast<float>(img.width() * img.height());
}

// 4-connected patches of `kind`, largest first.
inline std::vector<Blob> blobs(const engine::Image& img, const Kind& kind) {
    const int w = img.width();
    const int h = img.height();
    std::vector<char> mask(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            mask[static_cast<std::size_t>(y * w + x)] = kind(img.pixel(x, y)) ? 1 : 0;
        }
    }
    std::vector<Blob> found;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (mask[static_cast<std::size_t>(start)] != 1) {
            continue;
        }
        Blob b;
        b.minX = b.maxX = start % w;
        b.minY = b.maxY = start / w;
        stack.assign(1, start);
        mask[static_cast<std::size_t>(start)] = 2;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % w;
            const int y = i / w;
            ++b.area;
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y);
            b.maxY = std::max(b.maxY, y);
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] >= 0 && n[0] < w && n[1] >= 0 && n[1] < h) {
                    const int j = n[1] * w + n[0];
                    if (mask[static_cast<std::size_t>(j)] == 1) {
                        mask[static_cast<std::size_t>(j)] = 2;
                        stack.push_back(j);
                    }
                }
            }
        }
        found.push_back(b);
    }
    std::sort(found.begin(), found.end(), [](const Blob& a, const Blob& b) { return a.area > b.area; });
    return found;
}

// Hue in degrees, saturation and value of a pixel.
inline glm::vec3 hsv(const engine::Color& c) {
    const glm::vec3 v = engine::rgbToHsv(glm::vec3(c));
    return {v.x * 360.0f, v.y, v.z};
}

// The pitch's stripes, light and dark.
inline bool isGrass(const engine::Color& c) {
    const glm::vec3 v = hsv(c);
    return v.x > 80.0f && v.x < 150.0f && v.y > 0.3f && v.z > 0.35f;
}

} // namespace picture
