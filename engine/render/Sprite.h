#pragma once
// A named picture inside an atlas texture.
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect uv;                  // in the texture, 0..1, v up
    glm::vec2 size{0.0f};     // in source pixels
    glm::vec4 border{0.0f};   // 9-slice borders in source pixels: left, bottom, right, top
    // Which of the nine slices (bit 3 * row + column, rows from the bottom; an unsliced sprite is
    // all slice 4) are fully opaque or fully clear, filtering included. Unknown: neither.
    std::uint16_t opaqueSlices = 0;
    std::uint16_t clearSlices = 0;
    bool sliced() const { return border != glm::vec4(0.0f); }
};

} // namespace engine
