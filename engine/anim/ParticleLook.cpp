/*
 * Picks the material and texture rectangle for particles, returning the same material object for
 * the same look so that draws can be batched. particleLook starts from a built-in or loaded
 * material and, when the sprite is in the UI atlas, switches to a version that uses the atlas
 * texture.
 */
#include "engine/anim/ParticleLook.h"

#include "engine/render/Shader.h"
#include "engine/render/SpriteAtlas.h"

#include <map>
#include <utility>

namespace engine {

namespace {

std::shared_ptr<Material> builtIn(bool additive) {
    static std::shared_ptr<Material> shared[2];
    auto& m = shared[additive ? 1 : 0];
    if (!m) {
        m = Material::create(additive ? Shader::additive() : Shader::alphaBlended(),
                             additive ? "Particles (Additive)" : "Particles");
    }
    return m;
}

// One atlas copy per material asset, shared by every system that uses it.
std::shared_ptr<Material> withAtlas(const std::shared_ptr<Material>& base, const std::shared_ptr<Texture>& atlas) {
    // A material already on the atlas needs no copy.
    if (base->mainTexture() == atlas) {
        return base;
    }
    static std::map<const Material*, std::pair<std::shared_ptr<Material>, std::shared_ptr<Material>>> copies;
    auto& entry = copies[base.get()];
    if (!entry.second) {
        entry.first = base; // keeps the key's address unique
        entry.second = base->instance();
        entry.second->setMainTexture(atlas);
    }
    return entry.second;
}

} // namespace

ParticleLook particleLook(const std::string& materialPath, const std::string& sprite, bool additive) {
    ParticleLook look;
    look.material = materialPath.empty() ? builtIn(additive) : Material::load(materialPath);
    // A material that failed to load is returned as null, so callers must check.
    if (!look.material || sprite.empty()) {
        return look;
    }
    const SpriteAtlas& atlas = SpriteAtlas::ui();
    // An unknown sprite leaves the material and the full 0 to 1 rectangle as they were.
    if (const Sprite* picture = atlas.find(sprite)) {
        look.uv = picture->uv;
        look.material = withAtlas(look.material, atlas.texture());
    }
    return look;
}

} // namespace engine
