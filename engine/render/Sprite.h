#pragma once
// A named picture inside an atlas texture.
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect uv;                  // in the texture, 0..1, v up
    glm::vec2 size{0.0f};     // in source pixels
    glm::vec4 border{0.0f};   // 9-slice borders in source pixels: left, bottom, right, top
    bool sliced() const { return border != glm::vec4(0.0f); }
};

} // namespace engine
