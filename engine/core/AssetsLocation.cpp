/*
 * Finds the data folder by asking the disk, with an error code on each query, so a failed one
 * leads to the fallback or an empty path.
 */
#include "engine/core/AssetsLocation.h"

#include "engine/core/Log.h"

#include <system_error>

namespace engine::app {

std::filesystem::path defaultAssetsRoot(const std::filesystem::path& executable,
                                        const std::filesystem::path& builtIn) {
    if (!executable.empty()) {
        // /opt/g/bin/game gives /opt/g/share/bumpball; the ".." is removed as text, without
        // following symlinks.
        const std::filesystem::path installed =
            (executable.parent_path() / ".." / "share" / "bumpball").lexically_normal();
        std::error_code ec;
        if (std::filesystem::is_regular_file(installed / "scenes" / "build.json", ec)) {
            return installed;
        }
    }
    return builtIn;
}

std::filesystem::path executablePath() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        log::warning("cannot tell where the game is installed: " + ec.message());
        return {};
    }
    return self;
}

} // namespace engine::app
