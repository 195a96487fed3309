#pragma once
// Colours are straight-alpha RGBA floats in 0..1; helpers for packing and hex literals.
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

using Color = glm::vec4;

namespace colors {
inline constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};

// 0xRRGGBB with full alpha, or 0xRRGGBBAA through fromHexAlpha.
constexpr Color fromHex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
constexpr Color fromHexAlpha(std::uint32_t rgba) {
    return fromHex(rgba >> 8, static_cast<float>(rgba & 0xFF) / 255.0f);
}
} // namespace colors

} // namespace engine
