#include "engine/render/gl/RenderTarget.h"

#include "engine/core/Log.h"

namespace engine::gl {

bool RenderTarget::ensure(int width, int height, int samples) {
    if (m_fbo && width == m_width && height == m_height && samples == m_samples) {
        return true;
    }
    m_width = width;
    m_height = height;
    m_samples = samples;
    m_fbo = makeFramebuffer();
    m_color = makeRenderbuffer();
    m_depth = makeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, m_color.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth.get());
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::error("Off-screen render target " + std::to_string(width) + "x" + std::to_string(height) +
                   " with " + std::to_string(samples) + " samples is incomplete");
        m_fbo.reset();
    }
    return complete;
}

void RenderTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, m_fbo.get()); }

void RenderTarget::resolveTo(GLuint target, int targetWidth, int targetHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    const bool sameSize = targetWidth == m_width && targetHeight == m_height;
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, targetWidth, targetHeight, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

Image RenderTarget::read(GLuint fbo, int width, int height) {
    Image img(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    img.flipVertically();
    // What the screen shows is opaque; keep the file so too.
    auto& px = img.pixels();
    for (std::size_t i = 3; i < px.size(); i += 4) {
        px[i] = 255;
    }
    return img;
}

} // namespace engine::gl
