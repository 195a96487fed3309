/*
 * Draws streamed sprite quads through one shader, one vertex array and one pair of buffers. init()
 * must succeed first, as both draw paths rely on the layout it records. Each path then runs alike:
 * upload() replaces the buffers' contents and leaves the vertex array bound, the path sets its
 * blend and depth state, and draws. The UI path issues one draw per batch with that batch's
 * texture and scissor; the billboard path issues a single draw for all its quads.
 */
#include "engine/render/gl/SpriteRenderer.h"

#include "engine/render/gl/ShaderSources.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstddef>

namespace engine::gl {

bool SpriteRenderer::init() {
    m_program = Program::build("Sprite", sources::spriteVertex, sources::spriteFragment);
    if (!m_program.valid()) {
        return false;
    }
    m_vao = makeVertexArray();
    m_vbo = makeBuffer();
    m_ibo = makeBuffer();
    // The vertex array records the attribute pointers and the index buffer set while it is bound,
    // so it is bound before them and let go last.
    glBindVertexArray(m_vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo.get());
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo.get());
    glBindVertexArray(0);
    return true;
}

void SpriteRenderer::upload(const std::vector<SpriteVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    // The index buffer binding belongs to the vertex array: binding the array is what aims the
    // second glBufferData at m_ibo. It stays bound for the caller's draw.
    glBindVertexArray(m_vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo.get());
    // Orphan and refill: the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
}

void SpriteRenderer::drawUi(UiDrawList& list, GpuCache& cache, int targetWidth, int targetHeight, float scale,
                            const PartialRedraw::Region* within) {
    if (list.empty()) {
        return;
    }
    const UiDrawList::Built& built = list.build();
    if (built.indices.empty()) {
        return;
    }
    upload(built.vertices, built.indices);
    m_program.use();
    // The projection spans screen pixels, not target pixels: a target 2560 wide at scale 2 gives w
    // = 1280, so the list's coordinates serve any scale.
    const float w = static_cast<float>(targetWidth) / scale;
    const float h = static_cast<float>(targetHeight) / scale;
    m_program.set("u_viewProj", glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f));
    m_program.set("u_tex", 0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha adds up as coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    std::size_t textureIndex = 0;
    for (const UiDrawList::Batch& b : built.batches) {
        // The index moves only forward, so the textures must be listed in the order the batches
        // use them. Batches sharing a texture stay on one entry; a texture not found ahead ends
        // the drawing.
        while (textureIndex < built.textures.size() && built.textures[textureIndex].get() != b.texture) {
            ++textureIndex;
        }
        if (textureIndex >= built.textures.size()) {
            break;
        }
        glBindTexture(GL_TEXTURE_2D, cache.texture(built.textures[textureIndex]));
        glBindSampler(0, cache.sampler(*built.textures[textureIndex]));
        if (b.clip || within != nullptr) {
            int x0 = 0;
            int y0 = 0;
            int x1 = targetWidth;
            int y1 = targetHeight;
            if (b.clip) {
                const Rect& c = *b.clip;
                // Clip edges round outwards so that partly covered pixels stay: x 10.25 and width
                // 5.5 at scale 1.5 give 15.375 to 23.625, hence 15 to 24.
                x0 = static_cast<int>(std::floor(c.x * scale));
                y0 = static_cast<int>(std::floor(c.y * scale));
                x1 = static_cast<int>(std::ceil((c.x + c.width) * scale));
                y1 = static_cast<int>(std::ceil((c.y + c.height) * scale));
            }
            if (within != nullptr) {
                x0 = std::max(x0, within->x);
                y0 = std::max(y0, within->y);
                x1 = std::min(x1, within->x + within->width);
                y1 = std::min(y1, within->y + within->height);
            }
            glEnable(GL_SCISSOR_TEST);
            // Boxes that do not meet give a negative size, which glScissor rejects as an error;
            // zero draws nothing.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The last argument is a byte offset into the index buffer: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
        ++m_drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // A bound sampler object overrides the texture's own filtering, and would do so for later
    // draws on unit 0 too.
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

void SpriteRenderer::drawBillboards(const std::vector<SpriteVertex>& vertices, GLuint texture, BlendMode blend,
                                    const glm::mat4& viewProj, bool sunShare) {
    if (vertices.empty()) {
        return;
    }
    const std::size_t quads = vertices.size() / 4;
    // The index pattern is the same for any quads, so it is kept and rebuilt only when too short,
    // for twice the need: 10 quads make indices for 20, and the 21st causes the next rebuild.
    if (m_quadIndices.size() < quads * 6) {
        m_quadIndices.clear();
        for (std::uint32_t q = 0; q < quads * 2; ++q) {
            const std::uint32_t b = q * 4;
            m_quadIndices.insert(m_quadIndices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
    }
    upload(vertices, m_quadIndices);
    m_program.use();
    m_program.set("u_viewProj", viewProj);
    m_program.set("u_tex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_DEPTH_TEST);
    // Solid things in front hide billboards, but billboards leave no depth and so cannot cut holes
    // in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (blend == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // With `sunShare` the target's alpha is only scaled down: 0.8 under a quad of alpha 0.25
        // becomes 0.8 * 0.75 = 0.6.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, sunShare ? GL_ZERO : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++m_drawCalls;
    // The depth mask also governs glClear, so it must be on again before the next depth clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace engine::gl
