#pragma once
// Draws sprite vertices (position, uv, colour) in batches: the UI pass and 3D billboards.
#include "engine/render/Billboard.h"
#include "engine/render/PartialRedraw.h"
#include "engine/render/Shader.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/Program.h"

#include <glm/mat4x4.hpp>

namespace engine::gl {

class SpriteRenderer {
public:
    bool init();
    // Ortho pass over a target of the given pixel size; `scale` maps screen pixels to target pixels
    // (screenshots at a multiple of the screen size). With `within`, only those target pixels.
    void drawUi(UiDrawList& list, GpuCache& cache, int targetWidth, int targetHeight, float scale,
                const PartialRedraw::Region* within = nullptr);
    // `sunShare`: the target's alpha is what each pixel loses in shadow (see SceneRenderer), which
    // see-through quads lessen and additive ones keep.
    void drawBillboards(const std::vector<SpriteVertex>& vertices, GLuint texture, BlendMode blend,
                        const glm::mat4& viewProj, bool sunShare);
    int drawCalls() const { return m_drawCalls; }
    void resetStats() { m_drawCalls = 0; }

private:
    void upload(const std::vector<SpriteVertex>& vertices, const std::vector<std::uint32_t>& indices);

    Program m_program;
    VertexArray m_vao;
    Buffer m_vbo;
    Buffer m_ibo;
    std::vector<std::uint32_t> m_quadIndices;
    int m_drawCalls = 0;
};

} // namespace engine::gl
