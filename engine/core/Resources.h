#pragma once
// Authored data under the assets folder. Templates live in <root>/resources/<path>.json and are
// loaded by resource path ("Game/Player"), once, then cached. Template pointers stay valid while
// the Engine that loaded them lives (each test's engine has its own cache).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Template;

class Resources {
public:
    // nullptr (and an error line) if missing or unreadable.
    static Template* load(std::string_view path);
    // Every template in the folder (and below), sorted by path.
    static std::vector<Template*> loadAll(std::string_view folder);
    // Any authored JSON file by path relative to the assets root ("curves/Default.json").
    static std::optional<nlohmann::json> loadJson(std::string_view relativePath);
    // Drops cached templates that nothing refers to (cached templates stay valid otherwise).
    static void unloadUnusedAssets();

    static void setRoot(const std::filesystem::path& assetsRoot);
    static const std::filesystem::path& root();
};

} // namespace engine
