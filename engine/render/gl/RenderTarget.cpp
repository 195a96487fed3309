/*
 * Keeps a framebuffer with a colour texture and optional depth texture at the requested size, and
 * reads framebuffers back into images. Call ensure() before bind() or the texture getters: it may
 * replace every object, so names fetched earlier can be stale, and after a rebuild it leaves
 * framebuffer 0 bound.
 */
#include "engine/render/gl/RenderTarget.h"

#include "engine/core/Log.h"

namespace engine::gl {

namespace {
TextureName texture(GLint internalFormat, GLenum format, GLenum type, int width, int height, GLint filter) {
    TextureName t = makeTexture();
    glBindTexture(GL_TEXTURE_2D, t.get());
    // A null pointer allocates storage without filling it, so the contents are undefined until
    // drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    // GL's default minifying filter expects mipmaps; with only level 0 here, the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}
} // namespace

bool RenderTarget::ensure(int width, int height, bool withDepth) {
    if (m_fbo && width == m_width && height == m_height && withDepth == m_withDepth) {
        return true;
    }
    m_width = width;
    m_height = height;
    m_withDepth = withDepth;
    // Assigning the new handle deletes the old framebuffer, and the textures below are replaced
    // the same way.
    m_fbo = makeFramebuffer();
    m_color = texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height, GL_LINEAR);
    m_depth = withDepth ? texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height, GL_NEAREST)
                        : TextureName();
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color.get(), 0);
    if (withDepth) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth.get(), 0);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::error("Off-screen render target " + std::to_string(width) + "x" + std::to_string(height) +
                   " is incomplete");
        // The size is already recorded, but an empty framebuffer fails the early-return test, so
        // the next call tries again.
        m_fbo.reset();
    }
    return complete;
}

void RenderTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, m_fbo.get()); }

Image RenderTarget::read(GLuint fbo, int width, int height) {
    Image img(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    // RGBA rows are a multiple of 4 bytes (width 3 gives 12), so this alignment adds no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    // GL returns the bottom row first, while the image wants the top one first.
    img.flipVertically();
    // What the screen shows is opaque; keep the file so too.
    auto& px = img.pixels();
    // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on.
    for (std::size_t i = 3; i < px.size(); i += 4) {
        px[i] = 255;
    }
    return img;
}

} // namespace engine::gl
