/*
 * Resolves a material name and puts the result into one renderer slot.
 */
#include "presentation/OutfitMaterial.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace OutfitMaterial {

void apply(engine::MeshRenderer* _renderer, int _slot, const std::string& _material, const std::string& _owner) {
    if (!_renderer) {
        engine::log::warning(_owner + ": no renderer to dress");
        return;
    }
    // Leaving here keeps the slot's present material, so an unset name never reaches byName() or
    // load().
    if (_material.empty()) {
        engine::log::warning(_owner + ": no material set for slot " + std::to_string(_slot));
        return;
    }
    // byName() is asked first, and load() runs only when it returns nothing.
    std::shared_ptr<engine::Material> material = engine::Material::byName(_material);
    if (!material) {
        material = engine::Material::load(_material);
    }
    _renderer->setSharedMaterial(_slot, std::move(material));
}

} // namespace OutfitMaterial
