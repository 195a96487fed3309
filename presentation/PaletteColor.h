#pragma once
// The colour roles of a palette; each value is the index of its entry in ColorPalette::colors.
#include <cstdint>

enum class PaletteColor : std::int32_t {
    Background = 0,
    Primary = 1,
    Secondary = 2,
    Effect = 3,
    TransparentBG = 4,
    Text = 5,
    Panel = 6,
    PanelHighlight = 7,
    BackgroundDimmed = 8,
    Button = 9,
};

inline constexpr int PALETTE_COLOR_COUNT = 10;
