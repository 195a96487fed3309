/*
 * Supplies the colours, scale factor and text styles that the screens share, and draws panels and
 * text with them. The functions keep no state: callers get a scale from uiScale() and pass it on,
 * so sizes are given in layout units and turned into pixels here.
 */
#include "menus/standin/BridgeLook.h"

#include "engine/render/TextLayout.h"
#include "engine/render/UiDrawList.h"

#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace bridgelook {

using engine::Color;
using engine::Rect;
using engine::TextStyle;

// TeamID::none, or a value outside the enum, gives the neutral yellow.
Color teamColor(TeamID _team) {
    switch (_team) {
    case TeamID::red: return RED;
    case TeamID::blue: return BLUE;
    case TeamID::none: break;
    }
    return SUN;
}

// Moves each channel the given part of its way to 1: a channel of 0.2 with amount 0.5 becomes 0.6.
// Alpha is left alone.
Color lighter(Color _color, float _amount) {
    const float a = std::clamp(_amount, 0.0f, 1.0f);
    return {_color.r + (1.0f - _color.r) * a, _color.g + (1.0f - _color.g) * a, _color.b + (1.0f - _color.b) * a,
            _color.a};
}

Color withAlpha(Color _color, float _alpha) { return {_color.r, _color.g, _color.b, _alpha}; }

// The smaller ratio wins so that neither direction overflows: 1920 x 1080 gives 1.5 and 1024 x 768
// gives 0.8. The floor of 0.25 keeps very small windows from shrinking the layout to nothing.
float uiScale(glm::vec2 _screen) { return std::max(0.25f, std::min(_screen.x / 1280.0f, _screen.y / 720.0f)); }

TextStyle outlined(float _size, Color _color, float _scale) {
    TextStyle style;
    style.font = "Comfortaa-Bold";
    // Never below 8 pixels: size 20 at scale 0.25 would be 5 and becomes 8.
    style.size = std::max(8, static_cast<int>(std::lround(_size * _scale)));
    style.color = _color;
    style.gradient = true;
    style.gradientTop = engine::colors::white;
    style.gradientBottom = Color(0.86f, 0.86f, 0.9f, 1.0f);
    style.effect = engine::TextEffect::Outline8;
    // The outline grows with the text, one pixel for each 18 of size and at least one: size 36 at
    // scale 1 gets 2.
    style.effectDistance = glm::vec2(std::max(1.0f, std::round(_size * _scale / 18.0f)));
    style.effectColor = withAlpha(INK, 0.85f);
    style.align = engine::TextAlign::Center;
    style.verticalAlign = engine::TextVAlign::Middle;
    return style;
}

void panel(engine::UiDrawList& _ui, const Rect& _rect, Color _fill, float _scale) {
    const float grow = 10.0f * _scale;
    // Grown by 10 on each side and lowered by 5, the shadow shows 15 below the panel but only 5
    // above it. Its alpha follows the fill's, so a faint panel casts a faint shadow.
    const Rect shadow{_rect.x - grow, _rect.y - grow - 5.0f * _scale, _rect.width + 2.0f * grow,
                      _rect.height + 2.0f * grow};
    _ui.sprite(shadow, "UI-Shadow", Color(0.0f, 0.0f, 0.0f, 0.35f * _fill.a));
    _ui.sprite(_rect, "UI-Rounded", _fill);
}

void fittedText(engine::UiDrawList& _ui, std::string_view _text, glm::vec2 _anchor, TextStyle _style,
                float _maxWidth) {
    // Each step cuts the size to 85 percent, rounded down: 34, 28, 23 and so on. It ends after
    // eight steps or at size 8, so a very long text can still be wider than asked.
    for (int tries = 0; tries < 8 && _style.size > 8; ++tries) {
        if (engine::TextLayout::measure(_text, _style).x <= _maxWidth) {
            break;
        }
        _style.size = std::max(8, static_cast<int>(static_cast<float>(_style.size) * 0.85f));
    }
    _ui.text(_text, _anchor, _style);
}

void poppedText(engine::UiDrawList& _ui, std::string_view _text, glm::vec2 _anchor, const TextStyle& _style,
                float _pop, float _alpha) {
    TextStyle style = _style;
    style.color.a *= _alpha;
    style.effectColor.a *= _alpha;
    // Columns: scale about the anchor.
    const glm::mat3 transform(_pop, 0.0f, 0.0f, 0.0f, _pop, 0.0f, _anchor.x * (1.0f - _pop),
                              _anchor.y * (1.0f - _pop), 1.0f);
    _ui.pushTransform(transform);
    _ui.text(_text, _anchor, style);
    _ui.popTransform();
}

} // namespace bridgelook
