#pragma once
// Lays the 3D picture onto the output on high quality: smooths the stair steps on edges (a post
// pass that blends along edges found by the brightness around each pixel) and darkens what the
// sun cannot see. On a software rasteriser both are far cheaper here than in the 3D pass:
// multisampling shades, tests and stores every sample, and shadows resolved here cost one
// shadow-map read per pixel whatever the overdraw, with no wait for the shadow map before the
// 3D pass can start.
#include "engine/render/PartialRedraw.h"
#include "engine/render/gl/GlHandle.h"
#include "engine/render/gl/Program.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <span>

namespace engine::gl {

// The sun's shadows for the final pass, filled in by the 3D pass.
struct SunShadows {
    bool valid = false;
    // From (x, y, depth) of the picture, each in 0..1, to shadow-map coordinates.
    glm::mat4 screenToShadow{1.0f};
    GLuint map = 0;
    float bias = 0.0f; // in the map's depth units
};

class FinalPass {
public:
    bool init();
    // Compiles every variant now.
    void warmUp();
    // Draws the picture (colour and depth textures the size of the viewport) into the bound
    // framebuffer. Alpha of `color` is the share of each pixel's brightness lost in full shadow.
    // With `parts`, only inside them (the scissor test is left off after); without, as the
    // scissor stands.
    void draw(GLuint color, GLuint depth, bool smooth, const SunShadows& shadows,
              std::span<const PartialRedraw::Region> parts = {});

private:
    Program& program(bool smooth, bool shadows);

    std::array<Program, 4> m_programs;
    VertexArray m_vao; // core profiles draw only with a vertex array bound, even an empty one
};

} // namespace engine::gl
