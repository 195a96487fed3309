/*
 * Lays out and draws a widget's text, wrapped, shrunk, clipped or justified as the overflow and
 * alignment ask. style() turns the label's fields into a text style for a given scale. The layout
 * path goes from refreshLayout() through printedSize() at scale 1 and resizes the widget; the
 * drawing path goes from draw() through fittedSize() at the screen's scale and leaves the widget's
 * size alone. Each path keeps its own last measure, so the two scales do not push each other out.
 */
#include "engine/ui/UiLabel.h"

#include "engine/render/TextLayout.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiSpace.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace engine {

BB_REGISTER_COMPONENT(UiLabel)

namespace {
// The views point into the caller's text, which must outlive them. Runs of spaces give no empty
// words, so a blank line gives an empty list.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ') {
            ++j;
        }
        if (j > i) {
            words.push_back(line.substr(i, j - i));
        }
        i = j;
    }
    return words;
}

// Justified text: every wrapped line but a paragraph's last is spread to the full width.
void drawJustified(UiDrawList& list, const std::string& text, const Rect& box, TextStyle style) {
    style.maxWidth = 0.0f;
    style.align = TextAlign::Left;
    style.verticalAlign = TextVAlign::Top;
    // The difference between the two measures leaves just the space, without the letters' widths.
    const float space = TextLayout::measure("a a", style).x - TextLayout::measure("aa", style).x;
    const float lineHeight = std::max(TextLayout::measure("Ag", style).y, 1.0f) + style.lineSpacing;
    std::vector<std::vector<std::string_view>> lines;
    std::vector<bool> lastOfParagraph;
    std::string_view rest(text);
    while (true) {
        const std::size_t nl = rest.find('\n');
        const std::vector<std::string_view> words = splitWords(rest.substr(0, nl));
        std::vector<std::string_view> line;
        float used = 0.0f;
        for (std::string_view w : words) {
            const float ww = TextLayout::measure(w, style).x;
            // A word wider than the box still gets a line of its own, because an empty line is
            // never broken.
            if (!line.empty() && used + space + ww > box.width) {
                lines.push_back(line);
                lastOfParagraph.push_back(false);
                line.clear();
                used = 0.0f;
            }
            used += (line.empty() ? 0.0f : space) + ww;
            line.push_back(w);
        }
        // This runs for an empty paragraph too, so a blank line keeps its height when drawn.
        lines.push_back(line);
        lastOfParagraph.push_back(true);
        if (nl == std::string_view::npos) {
            break;
        }
        rest = rest.substr(nl + 1);
    }
    // y grows upwards here: lines start at the box's top edge and step down.
    float y = box.y + box.height;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        float wordsWidth = 0.0f;
        std::vector<float> widths;
        for (std::string_view w : line) {
            widths.push_back(TextLayout::measure(w, style).x);
            wordsWidth += widths.back();
        }
        // In a box 300 wide, three words totalling 240 leave 60, so both gaps become 30. A single
        // word has no gap to widen, and the size check also keeps the division from being by zero.
        const float gap = !lastOfParagraph[i] && line.size() > 1
                              ? (box.width - wordsWidth) / static_cast<float>(line.size() - 1)
                              : space;
        float x = box.x;
        for (std::size_t k = 0; k < line.size(); ++k) {
            list.text(line[k], {x, y}, style);
            x += widths[k] + gap;
        }
        y -= lineHeight;
    }
}
} // namespace

TextAlign UiLabel::horizontalAlign() const {
    switch (alignment) {
    case Alignment::Left:
    case Alignment::Justified:
        return TextAlign::Left;
    case Alignment::Center:
        return TextAlign::Center;
    case Alignment::Right:
        return TextAlign::Right;
    case Alignment::Automatic:
        break;
    }
    // Automatic follows the pivot: 0 gives left, 0.5 centre and 1 right; exactly 0.25 and 0.75
    // count as centre.
    if (pivot.x < 0.25f) {
        return TextAlign::Left;
    }
    return pivot.x > 0.75f ? TextAlign::Right : TextAlign::Center;
}

TextStyle UiLabel::style(float pixelScale, float alphaScale) const {
    TextStyle s;
    s.font = font;
    // Font size 32 at scale 1.5 becomes 48; tiny scales stop at one pixel.
    s.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale)));
    s.color = Color(color.r, color.g, color.b, alphaScale);
    s.gradient = gradient;
    s.gradientTop = gradientTop;
    s.gradientBottom = gradientBottom;
    s.effect = effect;
    s.effectDistance = effectDistance * pixelScale;
    s.effectColor = effectColor;
    s.align = horizontalAlign();
    s.verticalAlign = pivot.y > 0.75f ? TextVAlign::Top : (pivot.y < 0.25f ? TextVAlign::Bottom : TextVAlign::Middle);
    s.lineSpacing = spacingY * pixelScale;
    // Zero stands for no wrapping, so lines break only at '\n'.
    s.maxWidth = wraps() ? width * pixelScale : 0.0f;
    return s;
}

// Colours and the gradient are left out, so a fading label reuses its measure.
bool UiLabel::Measure::matches(const std::string& t, const TextStyle& s, glm::vec2 b) const {
    // The fields a block's size depends on.
    return valid && b == box && s.size == style.size && s.maxWidth == style.maxWidth &&
           s.lineSpacing == style.lineSpacing && s.effect == style.effect && s.effectDistance == style.effectDistance &&
           s.font == style.font && t == text;
}

glm::vec2 UiLabel::printedSize() const {
    // Measured at one pixel per UI pixel.
    const TextStyle s = style(1.0f, 1.0f);
    if (!m_printed.matches(text, s, {})) {
        const glm::vec2 size = TextLayout::measure(text, s);
        // Nothing measured (no font found yet) is not kept: the font may still come.
        m_printed = {text, s, {}, size, 0, size != glm::vec2(0.0f)};
    }
    return m_printed.size;
}

int UiLabel::fittedSize(const TextStyle& start, const Rect& box) const {
    const glm::vec2 boxSize = box.size();
    if (m_fit.matches(text, start, boxSize)) {
        return m_fit.fittedSize;
    }
    // Smaller until it fits (a few tries: wrapping changes with the size).
    TextStyle s = start;
    glm::vec2 now = TextLayout::measure(text, s);
    const bool measured = now != glm::vec2(0.0f);
    for (int i = 0; i < 6 && s.size > 4 && (now.y > box.height || now.x > box.width); ++i) {
        const float f = std::min(box.height / std::max(now.y, 1.0f), box.width / std::max(now.x, 1.0f));
        // Smaller letters also need fewer wrapped lines, so the height falls roughly with the
        // square of the size, hence the root. At size 40, text 200 high in a box 50 high gives f =
        // 0.25 and size 20. Each try takes off at least one, and 4 is the floor.
        s.size = std::max(4, std::min(s.size - 1, static_cast<int>(std::floor(static_cast<float>(s.size) * std::sqrt(f)))));
        s.effectDistance = effectDistance * (static_cast<float>(s.size) / static_cast<float>(std::max(fontSize, 1)));
        now = TextLayout::measure(text, s);
    }
    // The key is the unshrunk starting style, so the same request matches on the next frame. The
    // size kept may still overflow if the tries ran out or the floor was reached.
    m_fit = {text, start, boxSize, now, s.size, measured};
    return s.size;
}

void UiLabel::refreshLayout() {
    if (overflow == Overflow::ResizeFreely) {
        const glm::vec2 s = printedSize();
        setSize(s.x, s.y);
    } else if (overflow == Overflow::ResizeHeight) {
        // The width goes back unchanged, so the wrap width, and with it the cached measure, stays
        // valid.
        setSize(width, printedSize().y);
    }
}

void UiLabel::draw(UiDrawContext& ctx) {
    if (text.empty() || ctx.alpha <= 0.0f) {
        return;
    }
    const float px = ctx.pixelScale;
    TextStyle s = style(px, ctx.alpha);
    const Rect local = localRect();
    Rect box{local.x * px, local.y * px, local.width * px, local.height * px};
    if (overflow == Overflow::ShrinkContent && box.width > 0.0f && box.height > 0.0f) {
        const int fitted = fittedSize(s, box);
        if (fitted != s.size) {
            s.size = fitted;
            // fittedSize() returns only the size, so the effect distance is matched to it here:
            // font size 32 drawn at 16 halves the distance.
            s.effectDistance = effectDistance * (static_cast<float>(fitted) / static_cast<float>(std::max(fontSize, 1)));
        }
    }
    // Screen pixels inside the widget's own frame (its scale and rotation still apply).
    ctx.list.pushTransform(ctx.toScreen * uispace::scaling(glm::vec2(1.0f / px)));
    const bool clamp = overflow == Overflow::ClampContent;
    if (clamp) {
        ctx.list.pushClip(box);
    }
    // Justified text that does not wrap has no line width to fill and is drawn left-aligned.
    if (alignment == Alignment::Justified && wraps()) {
        drawJustified(ctx.list, text, box, s);
    } else {
        ctx.list.textInRect(text, box, s);
    }
    if (clamp) {
        ctx.list.popClip();
    }
    ctx.list.popTransform();
}

void UiLabel::describe(FieldVisitor& f) {
    UiWidget::describe(f);
    f.field("text", text);
    f.field("font", font);
    f.field("fontSize", fontSize);
    f.field("gradient", gradient);
    f.field("gradientTop", gradientTop);
    f.field("gradientBottom", gradientBottom);
    f.field("effect", effect);
    f.field("effectDistance", effectDistance);
    f.field("effectColor", effectColor);
    f.field("alignment", alignment);
    f.field("overflow", overflow);
    f.field("spacingY", spacingY);
}

} // namespace engine
