#pragma once
// An off-screen colour + depth target, optionally multisampled. Multisampled targets are resolved
// into a plain one (or the window) with resolveTo().
#include "engine/render/Image.h"
#include "engine/render/gl/GlHandle.h"

namespace engine::gl {

class RenderTarget {
public:
    // Re-creates the buffers only when the size or sample count changed. False if incomplete.
    bool ensure(int width, int height, int samples);
    void bind() const;
    // Blits colour into `target` (0 = the window's framebuffer) of the given size.
    void resolveTo(GLuint target, int targetWidth, int targetHeight) const;
    GLuint framebuffer() const { return m_fbo.get(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int samples() const { return m_samples; }

    // Reads the colour of framebuffer `fbo` into an image (row 0 at the top).
    static Image read(GLuint fbo, int width, int height);

private:
    Framebuffer m_fbo;
    Renderbuffer m_color;
    Renderbuffer m_depth;
    int m_width = 0;
    int m_height = 0;
    int m_samples = -1;
};

} // namespace engine::gl
