#pragma once
// Text in a widget's rectangle: font, size (UI pixels), colour (the widget colour), a vertical
// gradient, an effect (none, shadow, outline, outline8) with its distance and colour, the
// alignment and what happens when the text does not fit (the overflow). The vertical placement
// follows the pivot: a top pivot sets the text at the top, a centre pivot in the middle.
//
// Text is laid out at the screen's real pixel size, so it stays sharp at every window size.
#include "engine/render/TextStyle.h"
#include "engine/ui/UiWidget.h"

#include <string>

namespace engine {

class UiLabel : public UiWidget {
public:
    enum class Alignment { Automatic = 0, Left = 1, Center = 2, Right = 3, Justified = 4 };
    enum class Overflow {
        ShrinkContent = 0, // wrap, then scale the text down until it fits
        ClampContent = 1,  // wrap, cut what does not fit
        ResizeFreely = 2,  // one line per '\n'; the widget takes the text's size
        ResizeHeight = 3,  // wrap to the width; the widget takes the text's height
    };

    std::string text;
    std::string font = "Comfortaa-Bold";
    int fontSize = 32;
    bool gradient = false;
    Color gradientTop = colors::white;
    Color gradientBottom = Color(0.75f, 0.75f, 0.75f, 1.0f);
    TextEffect effect = TextEffect::None;
    glm::vec2 effectDistance{1.0f, 1.0f};
    Color effectColor = colors::black;
    Alignment alignment = Alignment::Automatic;
    Overflow overflow = Overflow::ShrinkContent;
    float spacingY = 0.0f; // extra UI pixels between lines

    void setText(std::string value) { text = std::move(value); }
    // The text's size in UI pixels as it would be printed into the current width.
    glm::vec2 printedSize() const;
    // The style used at `pixelScale` screen pixels per UI pixel.
    TextStyle style(float pixelScale, float alphaScale) const;

    void refreshLayout() override;
    void draw(UiDrawContext& ctx) override;
    void describe(FieldVisitor& f) override;

private:
    // The last measure, kept while the text and the style's measuring fields stay the same: the
    // layout and the drawing ask every frame.
    struct Measure {
        std::string text;
        TextStyle style;
        glm::vec2 box{0.0f}; // the shrink-to-fit box
        glm::vec2 size{0.0f};
        int fittedSize = 0;
        bool valid = false;
        bool matches(const std::string& t, const TextStyle& s, glm::vec2 b) const;
    };
    // The font size at which the text fits `box` (screen pixels), starting from `s`.
    int fittedSize(const TextStyle& s, const Rect& box) const;
    TextAlign horizontalAlign() const;
    bool wraps() const { return overflow != Overflow::ResizeFreely; }

    mutable Measure m_printed; // at one pixel per UI pixel, for the layout
    mutable Measure m_fit;     // at the screen's scale, for the drawing
};

} // namespace engine
