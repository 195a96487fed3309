/*
 * Resolves the data folder anew on each call, from the override or the environment, and creates it
 * when missing. The shared state remembers the override and the last folder complained about,
 * which ties the start-up check to later calls so that one problem is not told twice.
 */
#include "engine/core/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace engine::app {
namespace {
struct FolderState {
    std::optional<std::filesystem::path> overridePath;
    // The folder whose failure was last reported, so records do not repeat it at every save.
    std::optional<std::filesystem::path> reported;
};

FolderState& state() {
    static FolderState s;
    return s;
}

std::filesystem::path resolveFromEnvironment() {
    // A variable that is set but empty counts as unset, here and below.
    if (const char* dir = std::getenv("BUMPBALL_DATA_DIR"); dir && *dir) {
        return dir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "bumpball";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "bumpball";
    }
    // The last resort follows the working directory at the time of the call.
    return std::filesystem::current_path() / "bumpball-data";
}

std::filesystem::path currentFolder() {
    return state().overridePath ? *state().overridePath : resolveFromEnvironment();
}

// Why the folder cannot be made or used, or nothing.
std::optional<std::string> makeFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    // A missing path has a status too, but exists() is false for it, so it goes on to be created.
    if (fs::exists(status) && !fs::is_directory(status)) {
        return folder.string() + " is a file, not a folder";
    }
    fs::create_directories(folder, ec);
    // These two codes mean that a parent in the path is a file, which gets a clearer message than
    // the system's own.
    if (ec == std::errc::not_a_directory || ec == std::errc::file_exists) {
        return "cannot create data folder " + folder.string() + ": part of its path is a file";
    }
    if (ec) {
        return "cannot create data folder " + folder.string() + ": " + ec.message();
    }
    // Making files in a folder takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "data folder " + folder.string() + " is not writable";
    }
    return std::nullopt;
}
} // namespace

std::filesystem::path persistentDataPath() {
    const std::filesystem::path folder = currentFolder();
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) {
        return folder;
    }
    // Creation is tried again on each call while the folder is missing; only the message is held
    // back.
    if (const auto problem = makeFolder(folder); problem && state().reported != folder) {
        state().reported = folder;
        log::error(*problem + "; settings will not be saved");
    }
    // Returned even after a failure, so a caller must expect its writes there to fail.
    return folder;
}

std::optional<std::string> checkPersistentDataPath() {
    const std::filesystem::path folder = currentFolder();
    auto problem = makeFolder(folder);
    if (problem) {
        state().reported = folder; // said once, by the caller
    }
    return problem;
}

void setPersistentDataPath(const std::filesystem::path& folder) {
    state().overridePath = folder;
    // A new choice starts clean, so a problem with the same folder is reported again.
    state().reported.reset();
}
void resetPersistentDataPath() {
    state().overridePath.reset();
    state().reported.reset();
}

} // namespace engine::app
