/*
 * Gives each GL object name a single owner that deletes it when the owner goes away or takes
 * another name. One template does the work, with the delete call as its parameter, so each kind of
 * object is a separate type and a buffer can't be passed where a texture is expected. The make
 * functions ask GL for a fresh name and hand it straight to an owner.
 */
#pragma once
// RAII owners for GL object names. They must die while the context that made them is current;
// the renderer owns them all and is destroyed before the window's context.
#include <epoxy/gl.h>

#include <utility>

namespace engine::gl {

template <void (*Delete)(GLuint)>
class Handle {
public:
    Handle() = default;
    // Takes ownership of `id`; a second handle on the same name would delete it twice.
    explicit Handle(GLuint id) : m_id(id) {}
    ~Handle() { reset(); }
    Handle(Handle&& o) noexcept : m_id(std::exchange(o.m_id, 0)) {}
    Handle& operator=(Handle&& o) noexcept {
        // Without this test, moving a handle onto itself would delete the object it holds.
        if (this != &o) {
            reset();
            // The source is left at 0, so its destructor deletes nothing: moving a handle on 7
            // into one on 5 deletes 5 and leaves 7 and 0.
            m_id = std::exchange(o.m_id, 0);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    GLuint get() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }
    // The held object is deleted first, so `id` must not be the name already held. Called without
    // an argument it leaves the handle empty.
    void reset(GLuint id = 0) {
        if (m_id != 0) {
            Delete(m_id);
        }
        m_id = id;
    }

private:
    GLuint m_id = 0;
};

namespace detail {
// Most GL delete calls take a count and an array; these wrappers give them all the one-name form
// the template needs.
inline void deleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void deleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void deleteTexture(GLuint id) { glDeleteTextures(1, &id); }
inline void deleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void deleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
inline void deleteProgram(GLuint id) { glDeleteProgram(id); }
inline void deleteShader(GLuint id) { glDeleteShader(id); }
inline void deleteSampler(GLuint id) { glDeleteSamplers(1, &id); }
} // namespace detail

using Buffer = Handle<detail::deleteBuffer>;
using VertexArray = Handle<detail::deleteVertexArray>;
using TextureName = Handle<detail::deleteTexture>;
using Framebuffer = Handle<detail::deleteFramebuffer>;
using Renderbuffer = Handle<detail::deleteRenderbuffer>;
using ProgramName = Handle<detail::deleteProgram>;
using ShaderName = Handle<detail::deleteShader>;
using SamplerName = Handle<detail::deleteSampler>;

inline SamplerName makeSampler() {
    GLuint id = 0;
    glGenSamplers(1, &id);
    return SamplerName(id);
}
inline Buffer makeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}
inline VertexArray makeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}
inline TextureName makeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return TextureName(id);
}
inline Framebuffer makeFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return Framebuffer(id);
}
inline Renderbuffer makeRenderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return Renderbuffer(id);
}

} // namespace engine::gl
