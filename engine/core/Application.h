#pragma once
// Application services: quit, links, platform kind, focus and pause reports.
#include "engine/core/Event.h"

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

enum class PlatformKind { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
public:
    // Stops the frame loop after the current frame.
    static void quit();
    // Opens the link in the user's browser (xdg-open, no shell). False if it could not start.
    static bool openUrl(const std::string& url);
    // Tests replace the opener; an empty function restores xdg-open.
    static void setUrlOpener(std::function<bool(const std::string&)> opener);
    static PlatformKind platformKind();
    static void setPlatformKind(PlatformKind kind);
    static bool isMobilePlatform();
    static bool isHeadless();
    static void setHeadless(bool headless);
    static bool isFocused();
    static std::filesystem::path persistentDataPath();
    static std::string version();

    // Raised by the platform module: true = focus gained / app sent to the background.
    static inline Event<bool> focusChanged;
    static inline Event<bool> pauseChanged;
    // The platform module reports through these (they also raise the events).
    static void reportFocus(bool focused);
    static void reportPause(bool paused);
};

} // namespace engine
