/*
 * Turns asset paths into parsed JSON and cached templates, working on state held by the current
 * engine rather than on any of its own. A path is first normalised, which both rejects escapes
 * from the folder and gives one cache key per resource. load() looks in the cache, then reads
 * through loadJson() and builds a Template, while loadAll() scans a folder and sends each path
 * through load(). Failures are logged and come back as an empty result, not as an exception.
 */
#include "engine/core/Resources.h"

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {
namespace {
Engine::Impl* world() {
    Engine* e = Engine::current();
    return e ? &e->impl() : nullptr;
}

// "Game/Player", "/Game/Player.json" -> "Game/Player"; nullopt for paths that leave the folder.
std::optional<std::string> normalise(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/') {
        p.erase(p.begin());
    }
    // The size test leaves a bare ".json" as it is, since stripping it would give an empty path.
    if (p.size() > 5 && p.ends_with(".json")) {
        p.resize(p.size() - 5);
    }
    // Matches ".." only as a whole path segment: "a..b" passes, while "a/../b" is refused even
    // though it would end up inside the folder.
    if (p == ".." || p.starts_with("../") || p.find("/../") != std::string::npos || p.ends_with("/..")) {
        return std::nullopt;
    }
    return p;
}
} // namespace

void Resources::setRoot(const std::filesystem::path& assetsRoot) {
    if (Engine::Impl* w = world()) {
        w->assetsRoot = assetsRoot;
        w->buildListRead = false;
        w->buildList.clear();
    }
}

const std::filesystem::path& Resources::root() {
    // Gives the returned reference something that outlives the call when no engine is current.
    static const std::filesystem::path none;
    Engine::Impl* w = world();
    return w ? w->assetsRoot : none;
}

std::optional<nlohmann::json> Resources::loadJson(std::string_view relativePath) {
    Engine::Impl* w = world();
    if (!w || w->assetsRoot.empty()) {
        log::error("no assets folder set; cannot read " + std::string(relativePath));
        return std::nullopt;
    }
    auto rel = normalise(relativePath);
    if (!rel) {
        log::error("asset path leaves the assets folder: " + std::string(relativePath));
        return std::nullopt;
    }
    // normalise() cut the extension, so it is put back only if the caller wrote it; other names
    // are opened exactly as given.
    const std::filesystem::path file = w->assetsRoot / (relativePath.ends_with(".json") ? *rel + ".json" : *rel);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::error("missing asset " + file.string());
        return std::nullopt;
    }
    // The arguments mean no callback, no exceptions and comments allowed; a syntax error therefore
    // shows up as a discarded value.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false, true);
    if (j.is_discarded()) {
        log::error("asset is not valid JSON: " + file.string());
        return std::nullopt;
    }
    return j;
}

Template* Resources::load(std::string_view path) {
    Engine::Impl* w = world();
    auto key = normalise(path);
    if (!w || !key || key->empty()) {
        log::error("cannot load resource '" + std::string(path) + "'");
        return nullptr;
    }
    if (auto it = w->templates.find(*key); it != w->templates.end()) {
        return it->second.get();
    }
    std::optional<nlohmann::json> description = loadJson("resources/" + *key + ".json");
    if (!description) {
        log::error("resource not found: " + *key);
        return nullptr;
    }
    auto tpl = std::make_unique<Template>(*description, *key);
    // Checked before caching, so a failed resource is tried again on the next call.
    if (!tpl->root()) {
        log::error("resource " + *key + " holds no object");
        return nullptr;
    }
    // Taken before the move; the Template stays at the same heap address once the cache owns it.
    Template* raw = tpl.get();
    w->templates.emplace(*key, std::move(tpl));
    return raw;
}

std::vector<Template*> Resources::loadAll(std::string_view folder) {
    std::vector<Template*> result;
    Engine::Impl* w = world();
    auto key = normalise(folder);
    if (!w || !key) {
        return result;
    }
    const std::filesystem::path base = w->assetsRoot / "resources";
    const std::filesystem::path dir = key->empty() ? base : base / *key;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        log::warning("no resource folder " + *key);
        return result;
    }
    std::vector<std::string> paths;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") {
            // Made relative to the resources folder, not to the scanned one, so that the result is
            // a path load() accepts: resources/Game/Player.json becomes "Game/Player".
            std::filesystem::path rel = std::filesystem::relative(it->path(), base, ec);
            rel.replace_extension();
            paths.push_back(rel.generic_string());
        }
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    for (const std::string& p : paths) {
        if (Template* t = load(p)) {
            result.push_back(t);
        }
    }
    return result;
}

void Resources::unloadUnusedAssets() {
    // Templates stay cached for the engine's life: code may hold pointers to them.
}

} // namespace engine
