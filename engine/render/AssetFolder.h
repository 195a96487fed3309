#pragma once
// Render data (meshes, materials, textures) sits beside the templates under the assets root
// that Resources knows: "<root>/meshes/...", "<root>/materials/...", "<root>/textures/...".
#include <string>

namespace engine::render {

// "<assets root>/<relative>"; "assets/<relative>" while no root is set.
std::string assetPath(const std::string& relative);

} // namespace engine::render
