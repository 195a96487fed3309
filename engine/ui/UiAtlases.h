#pragma once
// Sprite atlases by name for UI sprites: "UI" (the game's UI atlas, the default), "UI-Point"
// (the same pictures with point filtering) and any atlas registered at run time.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SpriteAtlas;

class UiAtlases {
public:
    // nullptr (and a warning once per name) for an unknown atlas; "" is "UI".
    static const SpriteAtlas* find(std::string_view name);
    static void add(std::shared_ptr<const SpriteAtlas> atlas);
    static void remove(std::string_view name);
};

} // namespace engine
