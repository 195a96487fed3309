#pragma once
// Remembers the game window between runs in the record "window".
#include "engine/platform/WindowPlacement.h"

namespace engine::platform {
struct DesktopOptions;
}

class WindowSettings {
public:
    static constexpr const char* PATH_WINDOW_DATA = "window";
    // Sizes outside this range are taken for damage and replaced by the default.
    static constexpr int MIN_SIDE = 320;
    static constexpr int MAX_SIDE = 16384;

    // The stored placement; the default (1280 x 720, windowed, first display) when there is none
    // or it is unusable.
    static engine::platform::WindowPlacement load();
    static void save(const engine::platform::WindowPlacement& _placement);
    // Lets the desktop run open the window as it was and store it when the run ends.
    static void attachTo(engine::platform::DesktopOptions& _desktop);
};
