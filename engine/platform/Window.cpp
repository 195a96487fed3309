/*
 * Wraps one SDL window and its OpenGL 3.3 core context, which live and die together. Creation
 * either yields a window with its context current or returns null after logging why. The windowed
 * size is remembered separately, so a run that ends in full screen can still save a sensible size
 * for the next one.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

namespace engine::platform {

std::unique_ptr<Window> Window::create(const Config& config) {
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Anti-aliasing happens in our own multisampled target, so it can change at run time.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    if (config.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    int display = config.display;
    // A saved index can outlive its monitor: with two displays, index 2 falls back to 0.
    if (display < 0 || display >= SDL_GetNumVideoDisplays()) {
        if (display != 0) {
            log::info("display " + std::to_string(display) + " is gone, opening on the first one");
        }
        display = 0;
    }
    std::unique_ptr<Window> w(new Window());
    // Kept from the start because a window opened in full screen has no windowed size to ask SDL
    // for.
    w->m_windowedWidth = config.width;
    w->m_windowedHeight = config.height;
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    w->m_window = SDL_CreateWindow(config.title.c_str(), centred, centred, config.width, config.height, flags);
    if (w->m_window == nullptr) {
        log::error(std::string("Could not open the game window: ") + SDL_GetError());
        // Dropping the half-built window runs its destructor, which skips handles that are still
        // null.
        return nullptr;
    }
    w->m_context = SDL_GL_CreateContext(w->m_window);
    if (w->m_context == nullptr) {
        log::error(std::string("Could not create an OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->m_window, w->m_context);
    // Vsync if the driver offers it; the frame pacer holds the rate either way.
    SDL_GL_SetSwapInterval(1);
    return w;
}

Window::~Window() {
    // Relative mouse mode belongs to SDL as a whole, not to this window, so it would outlast it.
    if (m_cursorLocked) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
    if (m_context != nullptr) {
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
}

void Window::swap() { SDL_GL_SwapWindow(m_window); }

void Window::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(m_window, &width, &height); }

void Window::windowSize(int& width, int& height) const { SDL_GetWindowSize(m_window, &width, &height); }

// The desktop full-screen flag contains this bit, so the test covers it as well.
bool Window::fullScreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::setFullScreen(bool fullScreen) {
    // Without this return, a repeated request for full screen would overwrite the windowed size
    // with the full-screen one.
    if (fullScreen == this->fullScreen()) {
        return;
    }
    if (fullScreen) {
        windowSize(m_windowedWidth, m_windowedHeight);
    }
    if (SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning(std::string("Fullscreen switch failed: ") + SDL_GetError());
    }
}

void Window::setCursor(bool visible, bool locked) {
    // The run loop calls this once per pass, so SDL is called just when a wish changes.
    if (visible != m_cursorVisible) {
        m_cursorVisible = visible;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
    if (locked != m_cursorLocked) {
        m_cursorLocked = locked;
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    }
}

unsigned int Window::id() const { return SDL_GetWindowID(m_window); }

WindowPlacement Window::placement() const {
    WindowPlacement p;
    p.fullScreen = fullScreen();
    if (p.fullScreen) {
        p.width = m_windowedWidth;
        p.height = m_windowedHeight;
    } else {
        windowSize(p.width, p.height);
    }
    // SDL reports failure as a negative index, which becomes the first display.
    p.display = std::max(0, SDL_GetWindowDisplayIndex(m_window));
    return p;
}

} // namespace engine::platform
