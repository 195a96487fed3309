/*
 * Copies a colour texture into the bound framebuffer with a single triangle, using a shader
 * variant chosen by two switches, smoothing and shadows. Variants are built on first request and
 * then kept, and warming up requests all four ahead of drawing. A draw puts its inputs on texture
 * units 0 to 2 and empties those units again at the end.
 */
#include "engine/render/gl/FinalPass.h"

#include "engine/render/gl/ShaderSources.h"

#include <string>

namespace engine::gl {

bool FinalPass::init() {
    m_vao = makeVertexArray();
    return program(true, false).valid();
}

void FinalPass::warmUp() {
    for (int key = 0; key < 4; ++key) {
        program((key & 1) != 0, (key & 2) != 0);
    }
}

Program& FinalPass::program(bool smooth, bool shadows) {
    // Bit 0 is smoothing and bit 1 shadows, so keys run from 0 to 3 and fit the array: shadows
    // alone gives 2, both give 3.
    const int key = (smooth ? 1 : 0) | (shadows ? 2 : 0);
    Program& p = m_programs[static_cast<std::size_t>(key)];
    if (!p.valid()) {
        std::string defines;
        if (smooth) {
            defines += "#define SMOOTH\n";
        }
        if (shadows) {
            defines += "#define SHADOWS\n";
        }
        p = Program::build("Final" + std::to_string(key), sources::fullScreenVertex, sources::finalFragment, defines);
    }
    return p;
}

void FinalPass::draw(GLuint color, GLuint depth, bool smooth, const SunShadows& shadows,
                     std::span<const PartialRedraw::Region> parts) {
    // With no shadow map or no depth texture the picture is still drawn, by the variant without
    // shadows.
    const bool shade = shadows.valid && shadows.map != 0 && depth != 0;
    Program& p = program(smooth, shade);
    if (!p.valid()) {
        return;
    }
    p.use();
    p.set("u_scene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color);
    if (shade) {
        p.set("u_depth", 1);
        p.set("u_shadowMap", 2);
        p.set("u_screenToShadow", shadows.screenToShadow);
        p.set("u_shadowBias", shadows.bias);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, depth);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, shadows.map);
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(m_vao.get());
    if (parts.empty()) {
        glDrawArrays(GL_TRIANGLES, 0, 3);
    } else {
        glEnable(GL_SCISSOR_TEST);
        for (const PartialRedraw::Region& r : parts) {
            glScissor(r.x, r.y, r.width, r.height);
            // Blending is off, so where parts overlap the same pixels are just written again.
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    // Nothing may stay bound for sampling while it is drawn into next frame.
    if (shade) {
        // Unit 2 is still the active one here, so this call empties the shadow map's unit before
        // units 1 and 0 follow.
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Depth clears obey the mask, so a later pass could not clear depth if it stayed off.
    glDepthMask(GL_TRUE);
}

} // namespace engine::gl
