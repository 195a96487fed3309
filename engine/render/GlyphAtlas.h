#pragma once
// Pages of rasterised glyphs shared by every font size: one-channel coverage textures, drawn as
// white whose alpha is the coverage. A page's version rises as glyphs are added, so the GPU copy
// follows.
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024);

    struct Slot {
        int page;
        int x;
        int y; // top-left in the page image (rows top-down)
    };
    // Reserves room for a w x h bitmap (1 px gutter); opens a new page when the last is full.
    Slot allocate(int w, int h);
    // Copies coverage (one byte per pixel, rows top-down) into a reserved slot.
    void write(const Slot& slot, int w, int h, const unsigned char* coverage);
    Rect uvOf(const Slot& slot, int w, int h) const;
    const std::shared_ptr<Texture>& page(int index) const;
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    int pageSize() const { return m_pageSize; }

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int x = 1;
        int y = 1;
        int shelf = 0;
    };
    int m_pageSize;
    std::vector<Page> m_pages;
};

} // namespace engine
