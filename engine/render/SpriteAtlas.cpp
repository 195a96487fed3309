#include "engine/render/SpriteAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteArt.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Marks the slices whose texels, and the neighbours filtering blends in, all have alpha 1 or 0.
// Outside the picture filtering repeats its edge (the gutter), as the clamp here does.
void classifySlices(const Image& img, const glm::vec4& border, Sprite& s) {
    const int w = img.width();
    const int h = img.height();
    if (w <= 0 || h <= 0) {
        return;
    }
    const bool sliced = border != glm::vec4(0.0f);
    const int left = static_cast<int>(border.x);
    const int right = w - static_cast<int>(border.z);
    const int top = static_cast<int>(border.w);    // image rows run top-down
    const int bottom = h - static_cast<int>(border.y);
    const int xs[4] = {0, left, right, w};
    const int rows[4] = {h, bottom, top, 0}; // slice rows run bottom-up
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const int slice = 3 * j + i;
            if (!sliced && slice != 4) {
                continue;
            }
            const int x0 = sliced ? xs[i] : 0;
            const int x1 = sliced ? xs[i + 1] : w;
            const int y0 = sliced ? rows[j + 1] : 0;
            const int y1 = sliced ? rows[j] : h;
            if (x1 <= x0 || y1 <= y0) {
                continue;
            }
            bool opaque = true;
            bool clear = true;
            for (int y = std::max(y0 - 1, 0); y < std::min(y1 + 1, h); ++y) {
                for (int x = std::max(x0 - 1, 0); x < std::min(x1 + 1, w); ++x) {
                    const std::uint8_t a = img.data()[(static_cast<std::size_t>(y) * w + x) * 4 + 3];
                    opaque = opaque && a == 255;
                    clear = clear && a == 0;
                }
            }
            const auto bit = static_cast<std::uint16_t>(1u << slice);
            s.opaqueSlices = static_cast<std::uint16_t>(s.opaqueSlices | (opaque ? bit : 0));
            s.clearSlices = static_cast<std::uint16_t>(s.clearSlices | (clear ? bit : 0));
        }
    }
}
} // namespace

SpriteAtlas::SpriteAtlas(std::string name, std::vector<Entry> entries, TextureFilter filter) : m_name(std::move(name)) {
    constexpr int kGutter = 2;
    // Tallest first keeps the shelves tight.
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return entries[a].image.height() > entries[b].image.height(); });
    int width = 1024;
    for (const auto& e : entries) {
        while (width < e.image.width() + 2 * kGutter) {
            width *= 2;
        }
    }
    struct Placed {
        int x;
        int y;
    };
    std::vector<Placed> at(entries.size());
    int x = kGutter;
    int y = kGutter;
    int shelf = 0;
    for (std::size_t i : order) {
        const Image& img = entries[i].image;
        if (x + img.width() + kGutter > width) {
            x = kGutter;
            y += shelf + kGutter;
            shelf = 0;
        }
        at[i] = {x, y};
        x += img.width() + kGutter;
        shelf = std::max(shelf, img.height());
    }
    // Only as tall as the shelves (rows in fours): a power of two would leave half of the game's
    // atlas empty, in memory twice over until the upload.
    const int height = std::max(64, (y + shelf + kGutter + 3) / 4 * 4);
    Image atlas(width, height, colors::clear);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Image& img = entries[i].image;
        for (int row = 0; row < img.height(); ++row) {
            std::memcpy(atlas.data() + (static_cast<std::size_t>(at[i].y + row) * width + at[i].x) * 4,
                        img.data() + static_cast<std::size_t>(row) * img.width() * 4,
                        static_cast<std::size_t>(img.width()) * 4);
        }
    }
    // Repeat each picture's edge pixels one step into its gutter, so filtering at the edges does
    // not pull in the transparent gap (sprites drawn edge to edge show no seams).
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Image& img = entries[i].image;
        const int x0 = at[i].x;
        const int y0 = at[i].y;
        const int w = img.width();
        const int h = img.height();
        for (int yy = -1; yy <= h; ++yy) {
            for (int xx = -1; xx <= w; ++xx) {
                if (xx >= 0 && xx < w && yy >= 0 && yy < h) {
                    continue;
                }
                atlas.setPixel(x0 + xx, y0 + yy, img.pixel(std::clamp(xx, 0, w - 1), std::clamp(yy, 0, h - 1)));
            }
        }
    }
    // Image rows run top-down; texture v runs up, so flip once and place the uvs accordingly.
    atlas.flipVertically();
    m_texture = Texture::create(std::move(atlas), m_name, filter, TextureWrap::Clamp, false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Image& img = entries[i].image;
        Sprite s;
        s.name = entries[i].name;
        s.texture = m_texture;
        s.size = {static_cast<float>(img.width()), static_cast<float>(img.height())};
        s.border = entries[i].border;
        const float u0 = static_cast<float>(at[i].x) / static_cast<float>(width);
        const float v0 = static_cast<float>(height - at[i].y - img.height()) / static_cast<float>(height);
        s.uv = {u0, v0, s.size.x / static_cast<float>(width), s.size.y / static_cast<float>(height)};
        classifySlices(img, s.border, s);
        m_sprites[s.name] = s;
    }
}

SpriteAtlas::SpriteAtlas(std::string name, const SpriteAtlas& same, TextureFilter filter)
    : m_name(std::move(name)), m_texture(Texture::samePicture(same.texture(), m_name, filter)), m_sprites(same.m_sprites) {
    for (auto& [spriteName, sprite] : m_sprites) {
        sprite.texture = m_texture;
    }
}

const Sprite* SpriteAtlas::find(std::string_view spriteName) const {
    if (auto it = m_sprites.find(spriteName); it != m_sprites.end()) {
        return &it->second;
    }
    if (!m_warned.contains(spriteName)) {
        m_warned.emplace(std::string(spriteName), true);
        log::warning("Sprite '" + std::string(spriteName) + "' is not in atlas " + m_name);
    }
    return nullptr;
}

bool SpriteAtlas::contains(std::string_view spriteName) const { return m_sprites.find(spriteName) != m_sprites.end(); }

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> names;
    for (const auto& [n, s] : m_sprites) {
        names.push_back(n);
    }
    return names;
}

namespace {

// The game's UI atlas is drawn in code, so its picture can go once uploaded: packing the same
// sprites again gives the same picture.
SpriteAtlas uiAtlas() {
    SpriteAtlas atlas("UI", SpriteArt::uiSprites(), TextureFilter::Linear);
    atlas.texture()->setImageSource([] { return SpriteAtlas("UI", SpriteArt::uiSprites()).texture()->image(); });
    return atlas;
}

} // namespace

const SpriteAtlas& SpriteAtlas::ui() {
    static const SpriteAtlas atlas = uiAtlas();
    return atlas;
}

const SpriteAtlas& SpriteAtlas::uiPointFilter() {
    static const SpriteAtlas atlas("UI-Point", ui(), TextureFilter::Nearest);
    return atlas;
}

} // namespace engine
