/*
 * Empties a folder tree depth first. clearFolder() sorts the entries into files and folders,
 * deletes the files through removeOne(), then calls itself on each folder before removing it.
 * Errors come back as codes rather than exceptions and add up through the recursion, so awake()
 * gets one total for the whole tree.
 */
#include "services/CleanUpDirectories.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

#include <system_error>
#include <vector>

BB_REGISTER_COMPONENT(CleanUpDirectories)

namespace {
namespace fs = std::filesystem;

bool removeOne(const fs::path& entry) {
    std::error_code ec;
    // An entry that is already gone sets no error code, so it counts as deleted.
    fs::remove(entry, ec);
    if (ec) {
        engine::log::error("clean-up: cannot delete " + entry.string() + ": " + ec.message());
        return false;
    }
    return true;
}
} // namespace

int CleanUpDirectories::clearFolder(const fs::path& _folderName) {
    std::error_code ec;
    if (!fs::is_directory(_folderName, ec)) {
        return 0;
    }
    // Paths are collected first, so nothing is deleted while the iterator is still walking the
    // folder.
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(_folderName, ec), end; !ec && it != end; it.increment(ec)) {
        // A link to a folder is deleted as a link: what it points at is not ours to clear.
        const bool isFolder = it->is_directory(ec) && !it->is_symlink(ec);
        (isFolder ? folders : files).push_back(it->path());
    }
    int failures = 0;
    if (ec) {
        engine::log::error("clean-up: cannot list " + _folderName.string() + ": " + ec.message());
        ++failures;
    }
    for (const fs::path& file : files) {
        failures += removeOne(file) ? 0 : 1;
    }
    for (const fs::path& folder : folders) {
        const int inside = clearFolder(folder);
        failures += inside;
        // A folder that still holds something cannot be removed, so it is not tried or counted:
        // one locked file two levels down gives 1, not 3.
        if (inside == 0) {
            failures += removeOne(folder) ? 0 : 1;
        }
    }
    return failures;
}

void CleanUpDirectories::awake() {
    const fs::path data = engine::app::persistentDataPath();
    if (const int failures = clearFolder(data); failures > 0) {
        engine::log::warning("clean-up: " + std::to_string(failures) + " entries of " + data.string() + " stay");
    }
}
