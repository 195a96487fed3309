#pragma once
// One finger (or the mouse's left button) on the screen, as the game sees it for one frame.
#include <glm/vec2.hpp>

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Small id, the lowest free one when the finger went down; stable while it stays down.
    int fingerId = 0;
    // Pixels of the drawable, origin at the bottom-left corner, y up.
    glm::vec2 position{0.0f};
    // Movement since the previous frame, in the same pixels.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// The mouse's left button plays as a touch with this id; fingers never get it.
inline constexpr int kMouseFingerId = -1;

const char* touchPhaseName(TouchPhase phase);

} // namespace engine::input
