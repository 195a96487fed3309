#include "engine/render/gl/ShaderSources.h"

namespace engine::gl::sources {

const char* const meshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform mat4 u_shadowMatrix;
uniform vec4 u_mainTexST;

out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shadowPos;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_mainTexST.xy + u_mainTexST.zw;
    v_color = a_color;
    v_shadowPos = u_shadowMatrix * world;
    gl_Position = u_viewProj * world;
}
)";

const char* const meshFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shadowPos;

uniform vec4 u_color;
uniform vec4 u_emission;
uniform sampler2D u_mainTex;
uniform vec3 u_lightDir;       // direction the light travels
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_cameraPos;
uniform float u_gloss;
uniform float u_rim;
uniform float u_shadowStrength;
uniform vec2 u_shadowTexel;
#ifdef SHADOWS
uniform sampler2DShadow u_shadowMap;
#endif

out vec4 o_color;

#ifdef SHADOWS
float shadowFactor() {
    vec3 p = v_shadowPos.xyz / v_shadowPos.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    // Two bilinear (2x2 compare) taps half a texel apart: soft edges at a small price.
    float sum = texture(u_shadowMap, vec3(p.xy + vec2(-0.5, 0.5) * u_shadowTexel, p.z));
    sum += texture(u_shadowMap, vec3(p.xy + vec2(0.5, -0.5) * u_shadowTexel, p.z));
    return mix(1.0, sum * 0.5, u_shadowStrength);
}
#endif

void main() {
    vec4 albedo = u_color * v_color * texture(u_mainTex, v_uv);
#ifdef LIT
    vec3 n = normalize(v_normal);
    vec3 l = -u_lightDir;
    // Wrapped diffuse keeps the dark side soft, like a sunny day with bright bounce light.
    float wrapped = clamp((dot(n, l) + 0.4) / 1.4, 0.0, 1.0);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    float lit = 1.0;
#ifdef SHADOWS
    lit = shadowFactor();
#endif
    vec3 colour = albedo.rgb * (ambient + u_lightColor * wrapped * lit);
#ifndef SIMPLE
    // Highlight and rim only for materials that ask for them (matte floors skip the cost).
    if (u_gloss > 0.0 || u_rim > 0.0) {
        vec3 v = normalize(u_cameraPos - v_worldPos);
        vec3 h = normalize(l + v);
        float spec = pow(max(dot(n, h), 0.0), mix(12.0, 96.0, u_gloss)) * u_gloss * lit;
        float edge = 1.0 - max(dot(n, v), 0.0);
        colour += u_lightColor * spec * 0.6 + u_ambientSky * (edge * edge * edge * u_rim);
    }
#endif
    o_color = vec4(colour + u_emission.rgb, albedo.a);
#else
    o_color = vec4(albedo.rgb + u_emission.rgb, albedo.a);
#endif
}
)";

const char* const depthVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProj;
void main() {
    gl_Position = u_viewProj * (u_model * vec4(a_position, 1.0));
}
)";

const char* const depthFragment = R"(
out vec4 o_color;
void main() {
    o_color = vec4(1.0);
}
)";

const char* const spriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* const spriteFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_tex, v_uv);
}
)";

} // namespace engine::gl::sources
