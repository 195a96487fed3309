#pragma once
// The named colour palettes. The numbers are stored with the palettes in "ColorLibrary".
#include <cstdint>

enum class PaletteID : std::int32_t {
    Default = 0,
    Monochrome = 1,
    Disabled = 2,
    Orange = 3,
    SmashyRed = 4,
    DarkGrey = 5,
};

inline constexpr int PALETTE_ID_COUNT = 6;

// "Default", "Orange", ...; the number as text for a value outside the list.
const char* paletteIdName(PaletteID _id);
