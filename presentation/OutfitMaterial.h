#pragma once
// Outfit parts name their materials as assets; this puts one into a renderer's slot.
#include <string>

namespace engine {
class MeshRenderer;
}

namespace OutfitMaterial {

// Puts the named material into `slot`. An empty name leaves the slot as it is and logs which
// part of `owner` is missing its material; an unknown one shows as the loader's error material.
void apply(engine::MeshRenderer* _renderer, int _slot, const std::string& _material, const std::string& _owner);

} // namespace OutfitMaterial
