#pragma once
// Where the authored data lives when no --assets folder is given: an installed game keeps it in
// share/bumpball beside its bin folder (found from the binary's own path, so a moved install still
// works); a build in the source tree falls back to the tree's assets folder.
#include <filesystem>

namespace engine::app {

// "<dir of executable>/../share/bumpball" (games/ or bin/ beside share/) when it holds scenes/build.json, else `builtIn`.
std::filesystem::path defaultAssetsRoot(const std::filesystem::path& executable,
                                        const std::filesystem::path& builtIn);
// The running binary's own path (/proc/self/exe), empty when it cannot be read.
std::filesystem::path executablePath();

} // namespace engine::app
