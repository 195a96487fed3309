#include "engine/core/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine::app {
namespace {
std::optional<std::filesystem::path>& overridePath() {
    static std::optional<std::filesystem::path> p;
    return p;
}

std::filesystem::path resolveFromEnvironment() {
    if (const char* dir = std::getenv("BUMPBALL_DATA_DIR"); dir && *dir) {
        return dir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "bumpball";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "bumpball";
    }
    return std::filesystem::current_path() / "bumpball-data";
}
} // namespace

std::filesystem::path persistentDataPath() {
    std::filesystem::path folder = overridePath() ? *overridePath() : resolveFromEnvironment();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        log::error("cannot create data folder " + folder.string() + ": " + ec.message());
    }
    return folder;
}

void setPersistentDataPath(const std::filesystem::path& folder) { overridePath() = folder; }
void resetPersistentDataPath() { overridePath().reset(); }

} // namespace engine::app
