#pragma once
// The shared look of the stand-in front end (JoinScreen, ScoreOverlay): team colours, the UI
// scale and a few drawing helpers over the renderer's immediate UI pass.
#include "match/TeamID.h"

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/TextStyle.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace engine {
class UiDrawList;
}

namespace bridgelook {

// The shirts of the two teams (the characters' team materials).
inline constexpr engine::Color RED = engine::colors::fromHex(0xDB2433);
inline constexpr engine::Color BLUE = engine::colors::fromHex(0x4DADFF);
inline constexpr engine::Color INK = engine::colors::fromHex(0x2B2140);
inline constexpr engine::Color SUN = engine::colors::fromHex(0xFFC629);

engine::Color teamColor(TeamID _team);
// White mixed in: 0 keeps the colour, 1 gives white.
engine::Color lighter(engine::Color _color, float _amount);
engine::Color withAlpha(engine::Color _color, float _alpha);

// Layouts are made for 1280 x 720 and scaled to fit the screen whole.
float uiScale(glm::vec2 _screen);

// Bold rounded text with a dark outline, centred on its anchor.
engine::TextStyle outlined(float _size, engine::Color _color, float _scale);
// A rounded panel with a soft shadow under it.
void panel(engine::UiDrawList& _ui, const engine::Rect& _rect, engine::Color _fill, float _scale);
// Text squeezed to fit a width: the size drops until it does.
void fittedText(engine::UiDrawList& _ui, std::string_view _text, glm::vec2 _anchor, engine::TextStyle _style,
                float _maxWidth);
// The text drawn at a scale about its anchor (a pop-in), alpha multiplied in.
void poppedText(engine::UiDrawList& _ui, std::string_view _text, glm::vec2 _anchor, const engine::TextStyle& _style,
                float _pop, float _alpha);

} // namespace bridgelook
