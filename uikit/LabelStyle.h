#pragma once
// A named text style: font, size, colours, gradient and effect, shared by every label of a kind.
#include "engine/render/Color.h"
#include "engine/render/TextStyle.h"

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>

struct LabelStyle {
    std::string styleName;
    std::string dynamicFont = "Comfortaa-Bold";
    int fontSize = 32;
    engine::Color textColor = engine::colors::white;
    engine::TextEffect effectStyle = engine::TextEffect::None;
    glm::vec2 effectParameters{1.0f, 1.0f}; // effect distance
    engine::Color effectColor = engine::colors::black;
    bool isGradientColor = false;
    engine::Color gradientTop = engine::colors::white;
    engine::Color gradientBottom{0.5f, 0.5f, 0.5f, 1.0f};

    // Fields by name; colours as "#RRGGBB[AA]" or [r, g, b, a]. A missing field keeps its
    // default, a bad one is logged and keeps it too.
    static LabelStyle fromJson(const nlohmann::json& _record);
};
