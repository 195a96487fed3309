// The game's materials and shader swaps name the engine's shaders "Bumpball/Lit" and so on.
#include "engine/render/Shader.h"

namespace {
const bool shaderFamilySet = [] {
    engine::Shader::setFamily("Bumpball");
    return true;
}();
} // namespace
