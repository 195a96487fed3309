/*
 * Turns code points into glyph metrics and atlas pictures, rasterising each glyph on first use.
 * Font::get takes a face from FontLibrary and shares one Font per family and size, and all those
 * fonts draw into one atlas. The constructor fixes the scale from font units to pixels, which
 * every later metric uses. Glyphs and kerning pairs are cached per font and not evicted.
 */
#include "engine/render/Font.h"

#include "engine/render/FontFace.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {
std::shared_ptr<GlyphAtlas>& sharedAtlas() {
    static std::shared_ptr<GlyphAtlas> atlas = std::make_shared<GlyphAtlas>(1024);
    return atlas;
}
} // namespace

Font::Font(std::shared_ptr<const FontFace> face, int pixelSize, std::shared_ptr<GlyphAtlas> atlas)
    : m_face(std::move(face)), m_atlas(std::move(atlas)), m_pixelSize(std::clamp(pixelSize, 1, 512)) {
    const stbtt_fontinfo& info = m_face->info();
    m_scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(m_pixelSize));
    int asc = 0;
    int desc = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    m_ascent = static_cast<float>(asc) * m_scale;
    m_descent = static_cast<float>(desc) * m_scale;
    // Descent is negative, so subtracting it adds to the height: ascent 800, descent -200 and gap
    // 100 at scale 0.02 give 22 pixels.
    m_lineHeight = static_cast<float>(asc - desc + gap) * m_scale;
}

std::shared_ptr<Font> Font::get(const std::string& family, int pixelSize) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Font>> cache;
    // The key holds the size as requested, before the constructor clamps it to 1..512, so 512 and
    // 600 make two fonts of equal size.
    const auto key = std::make_pair(family, pixelSize);
    if (auto it = cache.find(key); it != cache.end() && it->second) {
        return it->second;
    }
    auto face = FontLibrary::face(family);
    // A failure is not stored in this cache, so the next call asks FontLibrary again.
    if (!face) {
        return nullptr;
    }
    auto font = std::make_shared<Font>(face, pixelSize, sharedAtlas());
    cache[key] = font;
    return font;
}

const std::string& Font::familyName() const { return m_face->family(); }

// The returned reference stays valid as more glyphs are added, because unordered_map does not move
// its elements when it grows.
const Glyph& Font::glyph(char32_t codepoint) {
    if (auto it = m_glyphs.find(codepoint); it != m_glyphs.end()) {
        return it->second;
    }
    const stbtt_fontinfo& info = m_face->info();
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    // Index 0 means the face lacks the character, so a question mark stands in and is cached under
    // the code point asked for.
    if (index == 0 && codepoint != U'?') {
        index = stbtt_FindGlyphIndex(&info, '?');
    }
    Glyph g;
    g.index = index;
    int advance = 0;
    int lsb = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &lsb);
    g.advance = static_cast<float>(advance) * m_scale;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, m_scale, m_scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    // A glyph without ink, such as a space, takes no atlas room: it keeps page -1 but still has
    // its advance.
    if (w > 0 && h > 0 && stbtt_IsGlyphEmpty(&info, index) == 0) {
        std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        stbtt_MakeGlyphBitmap(&info, coverage.data(), w, h, w, m_scale, m_scale, index);
        const GlyphAtlas::Slot slot = m_atlas->allocate(w, h);
        m_atlas->write(slot, w, h, coverage.data());
        g.uv = m_atlas->uvOf(slot, w, h);
        g.page = slot.page;
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        // stb's box is y-down from the baseline; ours is y-up to the bitmap's bottom.
        g.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
    }
    return m_glyphs.emplace(codepoint, g).first->second;
}

// The left index fills the upper 32 bits of the key, so the pair (A, V) is kept apart from (V, A).
// Both glyphs must come from this font's face, as only their indices are used.
float Font::kerning(const Glyph& left, const Glyph& right) const {
    // The face's kerning lookup walks its tables; labels ask for the same pairs every frame.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(left.index)) << 32) |
                              static_cast<std::uint32_t>(right.index);
    if (auto it = m_kerning.find(key); it != m_kerning.end()) {
        return it->second;
    }
    const float k = static_cast<float>(stbtt_GetGlyphKernAdvance(&m_face->info(), left.index, right.index)) * m_scale;
    m_kerning.emplace(key, k);
    return k;
}

const std::shared_ptr<Texture>& Font::page(int index) const {
    return m_atlas->page(index);
}

} // namespace engine
