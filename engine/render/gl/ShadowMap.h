#pragma once
// The sun's depth picture for soft shadows on high quality.
#include "engine/render/gl/GlHandle.h"

namespace engine::gl {

class ShadowMap {
public:
    // `compare`: read through a shadow sampler (depth comparisons); else as plain depth values.
    bool ensure(int size, bool compare = true);
    void bind() const;
    GLuint texture() const { return m_depth.get(); }
    GLuint framebuffer() const { return m_fbo.get(); }
    int size() const { return m_size; }

private:
    Framebuffer m_fbo;
    TextureName m_depth;
    int m_size = 0;
};

} // namespace engine::gl
