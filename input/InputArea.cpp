/*
 * Turns a screen region into its name through a switch; a value outside the enum, such as 7, ends
 * up as "None".
 */
#include "input/InputArea.h"

const char* inputAreaName(InputArea area) {
    switch (area) {
    case InputArea::None: return "None";
    case InputArea::Left: return "Left";
    case InputArea::TopLeft: return "TopLeft";
    case InputArea::BottomLeft: return "BottomLeft";
    case InputArea::Right: return "Right";
    case InputArea::TopRight: return "TopRight";
    case InputArea::BottomRight: return "BottomRight";
    }
    return "None";
}
