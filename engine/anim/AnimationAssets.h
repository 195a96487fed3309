#pragma once
// Finding and reading the animation data files under "<assets>/animation/".
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::animassets {

// "<assets>/animation/<folder>/<name>.json"; nullopt for names that could leave the folder
// (absolute paths, "..") or are empty.
std::optional<std::filesystem::path> fileFor(std::string_view folder, std::string_view name);
// Reads and parses one file; errors are logged naming `what` ("animation clip") and the name.
std::optional<nlohmann::json> read(std::string_view folder, std::string_view name, std::string_view what);

} // namespace engine::animassets
