/*
 * Joins paths by std::filesystem rules, so an absolute argument replaces the root instead of
 * landing under it.
 */
#include "engine/render/AssetFolder.h"

#include "engine/core/Resources.h"

namespace engine::render {

std::string assetPath(const std::string& relative) {
    const std::filesystem::path& root = Resources::root();
    return ((root.empty() ? std::filesystem::path("assets") : root) / relative).string();
}

} // namespace engine::render
