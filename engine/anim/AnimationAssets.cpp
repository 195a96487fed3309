/*
 * Turns a folder and a resource name into a path under the assets root and parses the JSON object
 * stored there. The reader goes through the path builder first, so a rejected name stops before a
 * file is opened.
 */
#include "engine/anim/AnimationAssets.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fstream>
#include <string>

namespace engine::animassets {

std::optional<std::filesystem::path> fileFor(std::string_view folder, std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path relative{std::string(name)};
    // A root name is tested separately because on Windows "C:run" has one without being absolute.
    if (relative.is_absolute() || relative.has_root_name()) {
        return std::nullopt;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    std::filesystem::path file = Resources::root() / "animation" / std::string(folder) / relative;
    // Appended, not set as the extension, so "run.fast" becomes "run.fast.json".
    file += ".json";
    return file;
}

std::optional<nlohmann::json> read(std::string_view folder, std::string_view name, std::string_view what) {
    const auto file = fileFor(folder, name);
    if (!file) {
        log::error(std::string(what) + " \"" + std::string(name) + "\": not a valid resource name");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        log::error(std::string(what) + " \"" + std::string(name) + "\" not found (" + file->string() + ")");
        return std::nullopt;
    }
    // Parse exceptions are off, so malformed text comes back as a discarded value for the test
    // below.
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false, true); // comments allowed
    if (parsed.is_discarded() || !parsed.is_object()) {
        log::error(std::string(what) + " \"" + std::string(name) + "\": " + file->string() +
                   " is not a JSON object");
        return std::nullopt;
    }
    return parsed;
}

} // namespace engine::animassets
