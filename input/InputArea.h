#pragma once
// The screen regions a seat's one button can live in. The numbers are stored in scene data.

enum class InputArea : int {
    None = 0,
    Left = 1,
    TopLeft = 2,
    BottomLeft = 3,
    Right = 4,
    TopRight = 5,
    BottomRight = 6,
};

inline constexpr int INPUT_AREA_COUNT = 6; // Left..BottomRight

const char* inputAreaName(InputArea area);
