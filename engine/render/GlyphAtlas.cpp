#include "engine/render/GlyphAtlas.h"

#include <algorithm>

namespace engine {

GlyphAtlas::GlyphAtlas(int pageSize) : m_pageSize(pageSize) {}

GlyphAtlas::Slot GlyphAtlas::allocate(int w, int h) {
    w = std::min(w, m_pageSize - 2);
    h = std::min(h, m_pageSize - 2);
    if (!m_pages.empty()) {
        Page& p = m_pages.back();
        if (p.x + w + 1 > m_pageSize) {
            p.x = 1;
            p.y += p.shelf + 1;
            p.shelf = 0;
        }
        if (p.y + h + 1 <= m_pageSize) {
            const Slot s{static_cast<int>(m_pages.size()) - 1, p.x, p.y};
            p.x += w + 1;
            p.shelf = std::max(p.shelf, h);
            return s;
        }
    }
    Page page;
    page.image = Image(m_pageSize, m_pageSize, Color(1.0f, 1.0f, 1.0f, 0.0f));
    page.texture = Texture::create(page.image, "Glyphs", TextureFilter::Linear, TextureWrap::Clamp, false);
    m_pages.push_back(std::move(page));
    return allocate(w, h);
}

void GlyphAtlas::write(const Slot& slot, int w, int h, const unsigned char* coverage) {
    Page& p = m_pages[static_cast<std::size_t>(slot.page)];
    for (int row = 0; row < h && slot.y + row < m_pageSize; ++row) {
        for (int col = 0; col < w && slot.x + col < m_pageSize; ++col) {
            const std::size_t i = (static_cast<std::size_t>(slot.y + row) * m_pageSize + (slot.x + col)) * 4;
            p.image.pixels()[i + 3] = coverage[row * w + col];
        }
    }
    p.dirty = true;
}

Rect GlyphAtlas::uvOf(const Slot& slot, int w, int h) const {
    const auto size = static_cast<float>(m_pageSize);
    // Page images are uploaded top row first, so v grows downwards here: v0 is the top edge.
    return {static_cast<float>(slot.x) / size, static_cast<float>(slot.y) / size, static_cast<float>(w) / size,
            static_cast<float>(h) / size};
}

const std::shared_ptr<Texture>& GlyphAtlas::page(int index) const {
    return m_pages.at(static_cast<std::size_t>(index)).texture;
}

void GlyphAtlas::flush() {
    for (Page& p : m_pages) {
        if (p.dirty) {
            p.texture->setImage(p.image);
            p.dirty = false;
        }
    }
}

} // namespace engine
