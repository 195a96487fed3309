#pragma once
// Which text style a kit label wears (VelkorLabel::Style); stored in scenes as numbers.
#include <cstdint>

enum class VelkorLabelStyleID : std::int32_t {
    Default = 0,
    MenuUI = 1,
    MenuUILarge = 2,
    IngameUI = 3,
    IngameUILarge = 4,
    DiscLabels = 5,
    TutorialPrime = 6,
    TutorialSub = 7,
    Scores = 8,
    ScrollingText = 9,
    VictoryText = 10,
};

// Its index in DefaultValues' style table (Default and MenuUI share the menu style).
inline int labelStyleIndex(VelkorLabelStyleID _style) {
    const int value = static_cast<int>(_style);
    return value <= 1 ? 0 : value - 1;
}
