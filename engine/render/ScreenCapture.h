#pragma once
// Screenshots for the game's services: the current frame as a PNG, optionally at a multiple of the
// screen resolution. Logs an error and does nothing when nothing is being drawn (headless).
#include <string>

namespace engine {

class ScreenCapture {
public:
    static bool captureScreenshot(const std::string& path, int superSize = 1);
};

} // namespace engine
