/*
 * Holds a hidden SDL window with a current GL context for as long as the object lives. The
 * constructor starts video, then makes the window, then the context; the first failure stores a
 * message with SDL's reason and returns, leaving the later handles null. Callers therefore check
 * ok() before any GL call, and the destructor undoes just the steps that were reached, in reverse.
 */
#pragma once
// A GL 3.3 core context with no display, for render tests: SDL's offscreen video driver (EGL).
// Tests call GTEST_SKIP when the machine cannot make one.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

namespace engine::rendertest {

class OffscreenGl {
public:
    OffscreenGl(int width, int height) {
        // SDL reads this when video starts, so it must be set before.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            m_error = std::string("SDL video (offscreen) did not start: ") + SDL_GetError();
            return;
        }
        m_video = true;
        // Attributes count only for windows and contexts made after them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        m_window = SDL_CreateWindow("Bumpball test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (m_window == nullptr) {
            m_error = std::string("no offscreen window: ") + SDL_GetError();
            return;
        }
        m_context = SDL_GL_CreateContext(m_window);
        if (m_context == nullptr) {
            m_error = std::string("no GL 3.3 context: ") + SDL_GetError();
            return;
        }
        SDL_GL_MakeCurrent(m_window, m_context);
    }
    ~OffscreenGl() {
        if (m_context != nullptr) {
            SDL_GL_DeleteContext(m_context);
        }
        if (m_window != nullptr) {
            SDL_DestroyWindow(m_window);
        }
        if (m_video) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool ok() const { return m_context != nullptr; }
    const std::string& error() const { return m_error; }

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    // Set once video has started, so that the quit call matches a successful init.
    bool m_video = false;
    std::string m_error;
};

} // namespace engine::rendertest
