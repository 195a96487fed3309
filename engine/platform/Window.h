#pragma once
// The game's window with its GL 3.3 core context: resizable, high-DPI aware (the game sees the
// drawable size in pixels), fullscreen on request. With SDL's offscreen video driver the same
// window renders through EGL with no display at all.
#include "engine/platform/WindowPlacement.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::platform {

class Window {
public:
    struct Config {
        std::string title;
        int width = 1280;
        int height = 720;
        bool hidden = false;
        bool fullScreen = false;
        int display = 0; // a display that is gone falls back to the first
    };
    // nullptr and an error line when no window or GL context can be made. SDL video must be up.
    static std::unique_ptr<Window> create(const Config& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void swap();
    void drawableSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;
    bool fullScreen() const;
    void setFullScreen(bool fullScreen);
    void toggleFullScreen() { setFullScreen(!fullScreen()); }
    void setCursor(bool visible, bool locked);
    unsigned int id() const;
    // Display index and windowed size now (the size before full screen while full screen).
    WindowPlacement placement() const;
    SDL_Window* sdl() const { return m_window; }

private:
    Window() = default;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_cursorVisible = true;
    bool m_cursorLocked = false;
    int m_windowedWidth = 0;
    int m_windowedHeight = 0;
};

} // namespace engine::platform
