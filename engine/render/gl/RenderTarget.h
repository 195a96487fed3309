#pragma once
// An off-screen colour + depth target whose colour and depth are textures, so later passes can
// read them (the final pass, screenshots).
#include "engine/render/Image.h"
#include "engine/render/gl/GlHandle.h"

namespace engine::gl {

class RenderTarget {
public:
    // Re-creates the textures only when the size (or the wish for depth) changed. A target
    // that only holds a finished picture needs no depth. False if incomplete.
    bool ensure(int width, int height, bool withDepth = true);
    void bind() const;
    GLuint framebuffer() const { return m_fbo.get(); }
    GLuint colorTexture() const { return m_color.get(); }
    GLuint depthTexture() const { return m_depth.get(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Reads the colour of framebuffer `fbo` into an image (row 0 at the top).
    static Image read(GLuint fbo, int width, int height);

private:
    Framebuffer m_fbo;
    TextureName m_color;
    TextureName m_depth;
    int m_width = 0;
    int m_height = 0;
    bool m_withDepth = true;
};

} // namespace engine::gl
