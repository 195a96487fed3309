#pragma once
// How a piece of text looks: face, size, colour, an optional vertical two-colour gradient, an
// effect (drop shadow, 4-way outline, 8-way outline) and its alignment.
#include "engine/render/Color.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

enum class TextEffect { None = 0, Shadow = 1, Outline = 2, Outline8 = 3 };
enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    std::string font = "Comfortaa-Bold";
    int size = 32; // pixels per em
    Color color = colors::white;
    bool gradient = false;
    // Multiplied with `color`: the top of each line gets gradientTop, the bottom gradientBottom.
    Color gradientTop = colors::white;
    Color gradientBottom = Color(0.75f, 0.75f, 0.75f, 1.0f);
    TextEffect effect = TextEffect::None;
    glm::vec2 effectDistance{2.0f, 2.0f}; // pixels; a shadow falls right and down
    Color effectColor = colors::black;
    TextAlign align = TextAlign::Left;
    TextVAlign verticalAlign = TextVAlign::Top;
    float lineSpacing = 0.0f; // extra pixels between lines
    float maxWidth = 0.0f;    // > 0: wrap words to this width
};

} // namespace engine
