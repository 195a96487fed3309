#pragma once
// A TrueType face rasterised at one pixel size, with its glyphs cached in shared atlas pages.
// Fonts come from Debian packages installed on the machine, found at run time (FontLibrary).
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;
class GlyphAtlas;

struct Glyph {
    Rect uv;                 // in the atlas page
    glm::vec2 offset{0.0f};  // bitmap's bottom-left from the pen on the baseline (y up)
    glm::vec2 size{0.0f};    // bitmap size in pixels
    float advance = 0.0f;
    int page = -1;           // -1: nothing to draw (space)
    int index = 0;           // glyph index in the face
};

class Font {
public:
    Font(std::shared_ptr<const FontFace> face, int pixelSize, std::shared_ptr<GlyphAtlas> atlas);

    // "Comfortaa" (regular), "Comfortaa-Bold", "Comfortaa-Light", or any name FontLibrary knows;
    // falls back to DejaVu Sans. nullptr when no font is installed (the error names the package).
    static std::shared_ptr<Font> get(const std::string& family, int pixelSize);

    int pixelSize() const { return m_pixelSize; }
    float ascent() const { return m_ascent; }
    float descent() const { return m_descent; } // negative: below the baseline
    float lineHeight() const { return m_lineHeight; }
    const std::string& familyName() const;

    const Glyph& glyph(char32_t codepoint);
    float kerning(const Glyph& left, const Glyph& right) const;
    const std::shared_ptr<Texture>& page(int index) const;

private:
    std::shared_ptr<const FontFace> m_face;
    std::shared_ptr<GlyphAtlas> m_atlas;
    int m_pixelSize;
    float m_scale;
    float m_ascent;
    float m_descent;
    float m_lineHeight;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    mutable std::unordered_map<std::uint64_t, float> m_kerning; // glyph index pair -> advance
};

} // namespace engine
