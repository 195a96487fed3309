/*
 * Turns shader source into a linked program and finds its uniforms. Building puts the version
 * header and the defines before each body, compiles both stages, then links them; a failure is
 * logged and yields an empty program. Uniform values go to whichever program is in use, so use()
 * must come before set().
 */
#include "engine/render/gl/Program.h"

#include "engine/core/Log.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace engine::gl {

namespace {
ShaderName compile(GLenum stage, const std::string& source, const std::string& name) {
    ShaderName shader(glCreateShader(stage));
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so the message is a valid empty string even when the driver
        // reports no log.
        std::vector<char> info(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader.get(), length, nullptr, info.data());
        log::error("Shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " did not compile: " + info.data());
        return {};
    }
    return shader;
}

// GLSL wants the version line before any other code, so the defines come after this text. ES has
// no default precision for sampler2DShadow, hence its own line there.
std::string header() {
    if (Program::isGles()) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    }
    return "#version 330 core\n";
}
} // namespace

bool Program::isGles() { return !epoxy_is_desktop_gl(); }

Program Program::build(const std::string& name, std::string_view vertexBody, std::string_view fragmentBody,
                       const std::string& defines) {
    const std::string head = header() + defines;
    ShaderName vs = compile(GL_VERTEX_SHADER, head + std::string(vertexBody), name);
    ShaderName fs = compile(GL_FRAGMENT_SHADER, head + std::string(fragmentBody), name);
    Program p;
    // Checked only after both stages were compiled, so one run logs the errors of both.
    if (!vs || !fs) {
        return p;
    }
    ProgramName program(glCreateProgram());
    glAttachShader(program.get(), vs.get());
    glAttachShader(program.get(), fs.get());
    glLinkProgram(program.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program.get(), GL_INFO_LOG_LENGTH, &length);
        std::vector<char> info(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program.get(), length, nullptr, info.data());
        log::error("Shader " + name + " did not link: " + info.data());
        return p;
    }
    // A deleted shader lives on while attached to a program; once detached, both are freed when
    // their handles go out of scope at return.
    glDetachShader(program.get(), vs.get());
    glDetachShader(program.get(), fs.get());
    p.m_program = std::move(program);
    return p;
}

GLint Program::location(const char* uniform) {
    auto it = m_locations.find(uniform);
    if (it == m_locations.end()) {
        // A uniform the program lacks gives -1, which is cached too. GL ignores writes to -1, so
        // callers may set uniforms that a variant has compiled out.
        it = m_locations.emplace(uniform, glGetUniformLocation(m_program.get(), uniform)).first;
    }
    return it->second;
}

void Program::set(const char* name, const glm::mat3& m) {
    // GL_FALSE means no transpose: glm stores matrices by column, as GL reads them.
    glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

void Program::set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace engine::gl
