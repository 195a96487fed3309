#pragma once
// Lays out UTF-8 text into glyph quads: lines split at '\n' (and wrapped at spaces when the style
// has a maximum width), kerning, alignment. Positions are pixels, y up, relative to the anchor.
#include "engine/render/Font.h"
#include "engine/render/TextStyle.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GlyphQuad {
    Rect rect;     // pixels, y up
    Rect uv;       // atlas rect, v0 = top edge (see GlyphAtlas)
    int page = 0;
    float lineTop = 0.0f;    // the line's top and bottom, for gradients
    float lineBottom = 0.0f;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0.0f}; // widest line x number of lines
    int lineCount = 0;
    Font* font = nullptr;
};

class TextLayout {
public:
    // The anchor is where the alignment points: e.g. Center/Middle puts the block's centre there.
    static TextLayoutResult layout(std::string_view utf8, const TextStyle& style, glm::vec2 anchor = glm::vec2(0.0f));
    // Width and height of the laid-out block (zero with no font installed).
    static glm::vec2 measure(std::string_view utf8, const TextStyle& style);
    static std::u32string decodeUtf8(std::string_view utf8);
};

} // namespace engine
