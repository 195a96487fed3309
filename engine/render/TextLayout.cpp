/*
 * Turns UTF-8 text into placed glyph quads, or just a block size. decodeUtf8() makes code points,
 * splitLines() breaks them into measured lines, and layout() walks each line with a pen. layout()
 * and measure() repeat the same height formula, and the pen loop must add up advances and kerning
 * as widthOf() does, or alignment and size would disagree with the placed glyphs. No state is kept
 * here; both look up the font on each call and return an empty or zero result without one.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

std::u32string TextLayout::decodeUtf8(std::string_view s) {
    std::u32string out;
    // Each code point uses at least one byte, so this is enough room.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(U'\uFFFD'); // stray continuation byte
            ++i;
            continue;
        }
        // A lead byte that needs more bytes than remain ends the decoding, with one replacement
        // for all that is left.
        if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(U'\uFFFD'); // cut short at the end
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each following byte adds six bits: E2 82 AC goes from 2 to 130 to 8364, which is
            // U+20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips only the lead byte, so the byte that broke the sequence is decoded afresh.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {
struct Line {
    std::u32string text;
    float width = 0.0f;
};

float widthOf(Font& font, const std::u32string& text) {
    float w = 0.0f;
    // Points at a glyph returned by an earlier call, so Font::glyph must keep its references valid
    // across later calls.
    const Glyph* prev = nullptr;
    for (char32_t c : text) {
        const Glyph& g = font.glyph(c);
        if (prev != nullptr) {
            w += font.kerning(*prev, g);
        }
        w += g.advance;
        prev = &g;
    }
    return w;
}

// Returns at least one line: empty text gives one empty line, and "a\n" gives two. A word wider
// than maxWidth is not broken but overflows its line.
std::vector<Line> splitLines(Font& font, const std::u32string& text, float maxWidth) {
    std::vector<Line> lines;
    std::u32string current;
    auto flush = [&] {
        lines.push_back({current, widthOf(font, current)});
        current.clear();
    };
    std::size_t i = 0;
    // Runs one step past the last character so that the final line is flushed too.
    while (i <= text.size()) {
        if (i == text.size() || text[i] == U'\n') {
            flush();
            ++i;
            if (i > text.size()) {
                break;
            }
            continue;
        }
        // Next word with its leading spaces.
        std::size_t j = i;
        while (j < text.size() && text[j] == U' ') ++j;
        while (j < text.size() && text[j] != U' ' && text[j] != U'\n') ++j;
        const std::u32string word = text.substr(i, j - i);
        // Measures the joined text, since kerning also applies where the word meets the line. An
        // empty line takes any word, so wrapping always moves on.
        if (maxWidth > 0.0f && !current.empty() && widthOf(font, current + word) > maxWidth) {
            flush();
            // The spaces at a wrap are dropped, while those after a '\n' stay as indentation.
            std::size_t start = word.find_first_not_of(U' ');
            current = start == std::u32string::npos ? std::u32string() : word.substr(start);
        } else {
            current += word;
        }
        i = j;
    }
    return lines;
}
} // namespace

TextLayoutResult TextLayout::layout(std::string_view utf8, const TextStyle& style, glm::vec2 anchor) {
    TextLayoutResult result;
    auto font = Font::get(style.font, style.size);
    if (!font) {
        return result;
    }
    // A plain pointer, so the result does not keep the font alive.
    result.font = font.get();
    const std::vector<Line> lines = splitLines(*font, decodeUtf8(utf8), style.maxWidth);
    const float lineStep = font->lineHeight() + style.lineSpacing;
    // Spacing counts between lines only: height 40, spacing 5 and three lines give 40 + 2 * 45 =
    // 130.
    const float blockHeight = font->lineHeight() + lineStep * static_cast<float>(std::max<std::size_t>(lines.size(), 1) - 1);
    float widest = 0.0f;
    for (const Line& l : lines) {
        widest = std::max(widest, l.width);
    }
    result.size = {widest, lines.empty() ? 0.0f : blockHeight};
    result.lineCount = static_cast<int>(lines.size());

    float top = anchor.y;
    if (style.verticalAlign == TextVAlign::Middle) {
        top = anchor.y + blockHeight * 0.5f;
    } else if (style.verticalAlign == TextVAlign::Bottom) {
        top = anchor.y + blockHeight;
    }
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float lineTop = top - static_cast<float>(li) * lineStep;
        // Baseline and line start are put on whole pixels.
        const float baseline = std::round(lineTop - font->ascent());
        float x = anchor.x;
        if (style.align == TextAlign::Center) {
            x -= line.width * 0.5f;
        } else if (style.align == TextAlign::Right) {
            x -= line.width;
        }
        x = std::round(x);
        const Glyph* prev = nullptr;
        for (char32_t c : line.text) {
            const Glyph& g = font->glyph(c);
            if (prev != nullptr) {
                x += font->kerning(*prev, g);
            }
            // A glyph without a page gets no quad but still moves the pen.
            if (g.page >= 0) {
                GlyphQuad q;
                // Only the drawn position is rounded; the pen keeps its fraction, so errors do not
                // add up. Advances of 10.4 put glyphs at 10 and 21, not 10 and 20.
                q.rect = {std::round(x + g.offset.x), baseline + g.offset.y, g.size.x, g.size.y};
                q.uv = g.uv;
                q.page = g.page;
                q.lineTop = lineTop;
                q.lineBottom = lineTop - font->lineHeight();
                result.quads.push_back(q);
            }
            x += g.advance;
            prev = &g;
        }
    }
    return result;
}

glm::vec2 TextLayout::measure(std::string_view utf8, const TextStyle& style) {
    auto font = Font::get(style.font, style.size);
    if (!font) {
        return glm::vec2(0.0f);
    }
    const std::vector<Line> lines = splitLines(*font, decodeUtf8(utf8), style.maxWidth);
    float widest = 0.0f;
    for (const Line& l : lines) {
        widest = std::max(widest, l.width);
    }
    const float lineStep = font->lineHeight() + style.lineSpacing;
    // The subtraction cannot wrap below zero, because splitLines() returns at least one line.
    return {widest, font->lineHeight() + lineStep * static_cast<float>(lines.size() - 1)};
}

} // namespace engine
