#pragma once
// GLSL bodies (without the #version line, see Program). Kept to GLSL ES 3.00 features.
namespace engine::gl::sources {

extern const char* const meshVertex;
extern const char* const meshFragment;  // LIT, HIGHLIGHTS, SHADOWS, SUN_SHARE switch parts on
extern const char* const depthVertex;
extern const char* const depthFragment;
extern const char* const copyDepthFragment; // with fullScreenVertex: u_source into the depth buffer
extern const char* const spriteVertex;  // billboards and UI: position, uv, colour
extern const char* const spriteFragment;
extern const char* const fullScreenVertex; // no attributes: draw 3 vertices
extern const char* const finalFragment; // SMOOTH, SHADOWS switch parts on

} // namespace engine::gl::sources
