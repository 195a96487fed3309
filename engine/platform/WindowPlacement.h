#pragma once
// Where and how big the game window was, so the next run opens it the same way.
namespace engine::platform {

struct WindowPlacement {
    int width = 1280;      // windowed size in screen units (not the full-screen size)
    int height = 720;
    bool fullScreen = false;
    int display = 0;       // index of the display the window sat on

    bool operator==(const WindowPlacement&) const = default;
};

} // namespace engine::platform
