#pragma once
// A linked GLSL program. Sources are written for "#version 330 core"; on GLES the header becomes
// "#version 300 es" with default precisions, so the bodies stay within what both accept.
#include "engine/render/gl/GlHandle.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::gl {

class Program {
public:
    // Empty on failure (the compiler's log goes to the error log under `name`).
    static Program build(const std::string& name, std::string_view vertexBody, std::string_view fragmentBody,
                         const std::string& defines = {});
    bool valid() const { return static_cast<bool>(m_program); }
    void use() const { glUseProgram(m_program.get()); }
    GLint location(const char* uniform);

    void set(const char* name, int v) { glUniform1i(location(name), v); }
    void set(const char* name, float v) { glUniform1f(location(name), v); }
    void set(const char* name, const glm::vec2& v) { glUniform2f(location(name), v.x, v.y); }
    void set(const char* name, const glm::vec3& v) { glUniform3f(location(name), v.x, v.y, v.z); }
    void set(const char* name, const glm::vec4& v) { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const glm::mat3& m);
    void set(const char* name, const glm::mat4& m);

    static bool isGles();

private:
    ProgramName m_program;
    // Keyed by the address of the name: callers pass string literals.
    std::unordered_map<const char*, GLint> m_locations;
};

} // namespace engine::gl
