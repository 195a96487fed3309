/*
 * Looks up a store link by badge index from a JSON asset that is read on the first valid request.
 * The result stays cached until resetForNewRun().
 */
#include "services/StoreLinks.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {
// An empty optional means "not read yet", which differs from three empty links. A missing asset is
// therefore cached too, and warns once per run instead of on each tap.
std::optional<std::array<std::string, 3>>& cache() {
    static std::optional<std::array<std::string, 3>> links;
    return links;
}

std::array<std::string, 3> readLinks() {
    std::array<std::string, 3> links;
    const auto data = engine::Resources::loadJson(StoreLinks::ASSET_PATH);
    if (!data || !data->is_object()) {
        engine::log::warning(std::string("store links: ") + StoreLinks::ASSET_PATH + " is missing or not an object");
        return links;
    }
    for (std::size_t i = 0; i < StoreLinks::KEYS.size(); ++i) {
        const auto it = data->find(StoreLinks::KEYS[i]);
        // A missing or non-string entry leaves its slot empty, so the other links keep their badge
        // index.
        if (it != data->end() && it->is_string()) {
            links[i] = it->get<std::string>();
        }
    }
    return links;
}
} // namespace

std::string StoreLinks::linkFor(int _index) {
    if (_index < 0 || _index >= static_cast<int>(KEYS.size())) {
        return {};
    }
    if (!cache()) {
        cache() = readLinks();
    }
    return (*cache())[static_cast<std::size_t>(_index)];
}

void StoreLinks::resetForNewRun() { cache().reset(); }
