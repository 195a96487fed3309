#pragma once
// Camera-facing quads in the 3D scene: particles, stars, sparks. Systems submit them each frame
// (RenderSystem::drawBillboards) and the renderer draws them after the transparent objects,
// depth-tested but not depth-writing.
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Billboard {
    glm::vec3 position{0.0f};
    glm::vec2 size{1.0f};      // world units
    float rotation = 0.0f;     // degrees, clockwise on screen
    Color color{1.0f};
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f}; // e.g. a sprite's uv from the UI atlas ("FX-Star")
};

} // namespace engine
