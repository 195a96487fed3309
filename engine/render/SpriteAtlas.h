#pragma once
// Sprites packed into one texture, found by name. The game's own UI atlas is drawn in code
// (SpriteArt): rounded panels, circles, rings and icons such as "UI-Icon-Check".
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteAtlas {
public:
    struct Entry {
        std::string name;
        Image image;
        glm::vec4 border{0.0f};
    };
    // Packs the pictures (shelf packing, 2 px gutters) into one texture.
    SpriteAtlas(std::string name, std::vector<Entry> entries, TextureFilter filter = TextureFilter::Linear);
    // The sprites of `same` on its very pixels, read with another filter.
    SpriteAtlas(std::string name, const SpriteAtlas& same, TextureFilter filter);

    const std::string& name() const { return m_name; }
    // nullptr and a warning (once per name) when the atlas has no such sprite.
    const Sprite* find(std::string_view spriteName) const;
    bool contains(std::string_view spriteName) const;
    std::vector<std::string> spriteNames() const;
    const std::shared_ptr<Texture>& texture() const { return m_texture; }

    // The game's UI atlas, drawn on first use; the point-filter twin shows its very pixels.
    static const SpriteAtlas& ui();
    static const SpriteAtlas& uiPointFilter();

private:
    std::string m_name;
    std::shared_ptr<Texture> m_texture;
    std::map<std::string, Sprite, std::less<>> m_sprites;
    mutable std::map<std::string, bool, std::less<>> m_warned;
};

} // namespace engine
