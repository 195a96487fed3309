/*
 * Resolves atlas names to sprite atlases, with two built-in names checked before a shared map of
 * atlases added at run time. Because of that order, an added atlas called "UI" or "UI-Point" is
 * stored but find() does not return it.
 */
#include "engine/ui/UiAtlases.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"

#include <map>
#include <set>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>>& added() {
    static std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> atlases;
    return atlases;
}
} // namespace

const SpriteAtlas* UiAtlases::find(std::string_view name) {
    if (name.empty() || name == "UI") {
        return &SpriteAtlas::ui();
    }
    if (name == "UI-Point") {
        return &SpriteAtlas::uiPointFilter();
    }
    if (auto it = added().find(name); it != added().end()) {
        return it->second.get();
    }
    static std::set<std::string, std::less<>> warned;
    // insert() reports true only for a new name, which keeps a lookup repeated every frame from
    // flooding the log.
    if (warned.insert(std::string(name)).second) {
        log::warning("UI: no sprite atlas named \"" + std::string(name) + "\"");
    }
    return nullptr;
}

void UiAtlases::add(std::shared_ptr<const SpriteAtlas> atlas) {
    if (atlas) {
        // Adding a second atlas under the same name replaces the first.
        added()[atlas->name()] = std::move(atlas);
    }
}

void UiAtlases::remove(std::string_view name) {
    if (auto it = added().find(name); it != added().end()) {
        added().erase(it);
    }
}

} // namespace engine
