/*
 * Packs glyph bitmaps into square coverage textures, left to right along shelves. A caller takes a
 * slot from allocate, then hands it to write and uvOf. Only the last page is tried for room, so
 * earlier pages take no new slots.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>

namespace engine {

GlyphAtlas::GlyphAtlas(int pageSize) : m_pageSize(pageSize) {}

GlyphAtlas::Slot GlyphAtlas::allocate(int w, int h) {
    w = std::min(w, m_pageSize - 2);
    h = std::min(h, m_pageSize - 2);
    if (!m_pages.empty()) {
        Page& p = m_pages.back();
        // On a 1024 page, x = 1000 and w = 30 give 1031, so a new shelf starts one pixel below the
        // tallest glyph of the old one.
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
    page.texture = Texture::createCoverage(m_pageSize, m_pageSize, "Glyphs");
    m_pages.push_back(std::move(page));
    // Recurses once: the clamped size fits a fresh page (1 + 1022 + 1 = 1024).
    return allocate(w, h);
}

void GlyphAtlas::write(const Slot& slot, int w, int h, const unsigned char* coverage) {
    m_pages[static_cast<std::size_t>(slot.page)].texture->writeCoverage(slot.x, slot.y, w, h, coverage);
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

} // namespace engine
