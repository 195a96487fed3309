/*
 * Keeps a square depth-only target: ensure() builds or reuses it, and bind() directs drawing into
 * it, so ensure() must have succeeded first.
 */
#include "engine/render/gl/ShadowMap.h"

#include "engine/core/Log.h"

namespace engine::gl {

// `compare` counts only when the target is built; a call with the same size keeps the earlier
// sampling mode.
bool ShadowMap::ensure(int size, bool compare) {
    if (m_fbo && m_size == size) {
        return true;
    }
    m_size = size;
    m_depth = makeTexture();
    glBindTexture(GL_TEXTURE_2D, m_depth.get());
    // 16 bits are plenty over the map's depth range (about a millimetre) and halve what is
    // cleared, written and read each frame.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // With comparison on, linear filtering blends the results of neighbouring depth tests, not the
    // depths themselves.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, compare ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, compare ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, compare ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    m_fbo = makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth.get(), 0);
    const GLenum none = GL_NONE;
    // With no colour attached, desktop GL can call the framebuffer incomplete unless colour
    // drawing and reading are off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        log::error("Shadow map could not be created; shadows are off");
        // An empty handle makes the next call build again, even at the same size.
        m_fbo.reset();
    }
    return ok;
}

// Leaves the viewport as it was.
void ShadowMap::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, m_fbo.get()); }

} // namespace engine::gl
