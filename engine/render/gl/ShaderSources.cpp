#include "engine/render/gl/ShaderSources.h"

namespace engine::gl::sources {

// VERTEX_LIGHT (low quality): the light is worked out at the corners and blended across, which on
// these round, flat-coloured shapes looks as lit per pixel would. With it, or unlit, the vertex
// carries the whole colour and, untextured, the pixel only writes it.
// TEXTURED: the material has a picture; without one no pixel samples a texture.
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
uniform vec4 u_color;
uniform vec4 u_emission;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;

#if defined(VERTEX_LIGHT) || !defined(LIT)
#define WHOLE_COLOUR
#endif

#ifndef WHOLE_COLOUR
out vec3 v_worldPos;
out vec3 v_normal;
out vec3 v_shadowPos;
#endif
#ifdef TEXTURED
out vec2 v_uv;
#endif
out vec4 v_color;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
#ifdef TEXTURED
    v_uv = a_uv * u_mainTexST.xy + u_mainTexST.zw;
#endif
#ifdef WHOLE_COLOUR
    vec4 base = u_color * a_color;
#ifdef VERTEX_LIGHT
    vec3 n = normalize(u_normalMatrix * a_normal);
    float wrapped = clamp((dot(n, -u_lightDir) + 0.4) / 1.4, 0.0, 1.0);
    base.rgb *= u_lightColor * wrapped + mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
#endif
#ifndef TEXTURED
    base.rgb += u_emission.rgb;
#endif
    v_color = base;
#else
    v_worldPos = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_color = a_color;
    v_shadowPos = (u_shadowMatrix * world).xyz;
#endif
    gl_Position = u_viewProj * world;
}
)";

const char* const meshFragment = R"(
#if defined(VERTEX_LIGHT) || !defined(LIT)
#define WHOLE_COLOUR
#endif
#ifndef WHOLE_COLOUR
in vec3 v_worldPos;
in vec3 v_normal;
in vec3 v_shadowPos;
#endif
#ifdef TEXTURED
in vec2 v_uv;
#endif
in vec4 v_color;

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
uniform float u_shadowBias;
uniform float u_receiveShadows;
#ifdef SHADOWS
uniform sampler2DShadow u_shadowMap;
#endif

const vec3 LUMA = vec3(0.299, 0.587, 0.114);

out vec4 o_color;

#ifdef SHADOWS
float shadowFactor() {
    // The sun's projection is orthographic: no divide by w.
    vec3 p = v_shadowPos;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    // One bilinear tap compares the four nearest texels and blends them: a soft edge one texel wide.
    return mix(1.0, texture(u_shadowMap, vec3(p.xy, p.z - u_shadowBias)), u_shadowStrength);
}
#endif

void main() {
#ifdef WHOLE_COLOUR
#ifdef TEXTURED
    vec4 t = texture(u_mainTex, v_uv);
    vec4 c = vec4(v_color.rgb * t.rgb + u_emission.rgb, v_color.a * t.a);
#else
    vec4 c = v_color;
#endif
#ifdef SUN_SHARE
    o_color = vec4(c.rgb, 0.0);
#else
    o_color = c;
#endif
#else
    vec4 albedo = u_color * v_color;
#ifdef TEXTURED
    albedo *= texture(u_mainTex, v_uv);
#endif
    vec3 n = normalize(v_normal);
    vec3 l = -u_lightDir;
    // Wrapped diffuse keeps the dark side soft, like a sunny day with bright bounce light.
    float wrapped = clamp((dot(n, l) + 0.4) / 1.4, 0.0, 1.0);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    vec3 direct = albedo.rgb * u_lightColor * wrapped;
    vec3 indirect = albedo.rgb * ambient + u_emission.rgb;
#ifdef HIGHLIGHTS
    vec3 v = normalize(u_cameraPos - v_worldPos);
    vec3 h = normalize(l + v);
    // x^k in Schlick's rational form: one divide instead of a logarithm and an exponential.
    float x = max(dot(n, h), 0.0);
    float k = mix(12.0, 96.0, u_gloss);
    direct += u_lightColor * (x / (k - (k - 1.0) * x) * u_gloss * 0.6);
    float edge = 1.0 - max(dot(n, v), 0.0);
    indirect += u_ambientSky * (edge * edge * edge * u_rim);
#endif
    float lit = 1.0;
#ifdef SHADOWS
    lit = shadowFactor();
#endif
    vec3 colour = indirect + direct * lit;
#ifdef SUN_SHARE
    // Alpha carries the share of the brightness this pixel loses in full shadow (as the picture
    // stores it, so after clipping at white): the final pass takes it away where the shadow map
    // says the sun is hidden.
    vec3 shaded = indirect + direct * (1.0 - u_shadowStrength);
    float kept = dot(min(shaded, 1.0), LUMA) / max(dot(min(colour, 1.0), LUMA), 1e-4);
    o_color = vec4(colour, clamp(1.0 - kept, 0.0, 1.0) * u_receiveShadows);
#else
    o_color = vec4(colour, albedo.a);
#endif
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

// Lays one depth picture into another, the rasteriser's way (no wait for it on the CPU).
const char* const copyDepthFragment = R"(
uniform highp sampler2D u_source;
void main() {
    gl_FragDepth = texelFetch(u_source, ivec2(gl_FragCoord.xy), 0).r;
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

// One triangle over the whole viewport, from gl_VertexID alone.
const char* const fullScreenVertex = R"(
#ifdef SHADOWS
uniform mat4 u_screenToShadow;
// The shadow-map position at depth 0 is linear across the screen: the rasteriser interpolates it
// and each pixel only adds its depth's part.
out vec4 v_shadowAtZero;
#endif
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
#ifdef SHADOWS
    v_shadowAtZero = u_screenToShadow * vec4(corner * 0.5 + 0.5, 0.0, 1.0);
#endif
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// The final pass lays the 3D picture onto the output.
// SMOOTH: edge smoothing. Where the brightness around a pixel changes, the pixel is blended with
// its two neighbours along the edge (left and right on a flat edge, above and below on a steep
// one, a mix between), which rounds off the stair steps. Unfiltered reads only: on a software
// rasteriser they cost a fraction of filtered ones.
// SHADOWS: sun shadows resolved here rather than in the 3D pass, once per pixel whatever the
// overdraw: each pixel's depth gives its place in the shadow map, and its alpha the share of its
// brightness it loses in full shadow.
const char* const finalFragment = R"(
uniform sampler2D u_scene;
#ifdef SHADOWS
uniform highp sampler2D u_depth;
uniform sampler2DShadow u_shadowMap;
uniform mat4 u_screenToShadow;
uniform float u_shadowBias;
in vec4 v_shadowAtZero;
#endif
out vec4 o_color;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 centre = texelFetch(u_scene, p, 0);
    vec3 colour = centre.rgb;
#ifdef SMOOTH
    // Clamped to the picture so its border does not darken.
    ivec2 top = textureSize(u_scene, 0) - 1;
    vec3 n = texelFetch(u_scene, min(p + ivec2(0, 1), top), 0).rgb;
    vec3 s = texelFetch(u_scene, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(u_scene, min(p + ivec2(1, 0), top), 0).rgb;
    vec3 w = texelFetch(u_scene, max(p - ivec2(1, 0), ivec2(0)), 0).rgb;
    float lc = luma(colour);
    float ln = luma(n);
    float ls = luma(s);
    float le = luma(e);
    float lw = luma(w);
    float contrast = max(max(max(ln, ls), max(le, lw)), lc) - min(min(min(ln, ls), min(le, lw)), lc);
    // A change from left to right means a steep edge: blend along it, with the pixels above and below.
    vec2 g = abs(vec2(le - lw, ln - ls));
    vec3 along = mix(0.5 * (e + w), 0.5 * (n + s), g.x / (g.x + g.y + 1e-4));
    colour = mix(colour, along, 0.5 * smoothstep(0.04, 0.2, contrast));
#endif
#ifdef SHADOWS
    vec4 q = v_shadowAtZero + u_screenToShadow[2] * texelFetch(u_depth, p, 0).r;
    vec3 m = q.xyz / q.w;
    // Outside the map the sun is not hidden.
    bool inside = m.x > 0.0 && m.x < 1.0 && m.y > 0.0 && m.y < 1.0 && m.z < 1.0;
    float sun = inside ? texture(u_shadowMap, vec3(m.xy, m.z - u_shadowBias)) : 1.0;
    colour *= 1.0 - (1.0 - sun) * centre.a;
#endif
    o_color = vec4(colour, 1.0);
}
)";

} // namespace engine::gl::sources
