#pragma once
// Render assets (meshes, textures) carry a process-unique id and a version that bumps on every
// change, so the GPU side knows when to upload again without the asset touching GL itself.
#include <cstdint>

namespace engine {

std::uint64_t nextAssetId();

} // namespace engine
