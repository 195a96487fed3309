#pragma once
// What particles are drawn with: a sprite from the UI atlas (the "FX-" pictures) on a shared
// unlit material, so every system with the same look goes to the renderer as one batch.
#include "engine/render/Material.h"
#include "engine/render/Rect.h"

#include <memory>
#include <string>

namespace engine {

struct ParticleLook {
    std::shared_ptr<Material> material;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
};

// `materialPath` empty: the built-in look (Shader::additive() when `additive`, else
// Shader::alphaBlended()). A sprite name puts that atlas picture on the material (a material
// asset with its own texture is copied once with the atlas in its place); empty keeps the
// material's own texture, whole.
ParticleLook particleLook(const std::string& materialPath, const std::string& sprite, bool additive);

} // namespace engine
