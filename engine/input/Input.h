#pragma once
// What the game asks about input this frame. Reads the current engine's InputSystem; with no
// input system installed every query answers "nothing pressed, no touches".
#include "engine/input/KeyCodes.h"
#include "engine/input/Touch.h"

#include <string>
#include <vector>

namespace engine::input {

class InputState;

class Input {
public:
    // Held now / went down this frame / went up this frame. Works for keys, mouse buttons and
    // pad buttons alike (KeyCodes.h).
    static bool getKey(KeyCode code);
    static bool getKeyDown(KeyCode code);
    static bool getKeyUp(KeyCode code);
    static bool anyKey();
    static bool anyKeyDown();
    // Escape, or the phone's back button.
    static bool backKeyDown();

    // Current touches (fingers and the mouse's left button) in the order they began.
    static const std::vector<Touch>& touches();
    static int touchCount();
    static Touch getTouch(int index); // a default Touch for an index out of range
    static glm::vec2 mousePosition();
    // Text typed since the last frame (UTF-8); empty with no input system.
    static const std::string& textInput();

    static const InputState& state();
};

} // namespace engine::input
