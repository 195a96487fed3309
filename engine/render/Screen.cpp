/*
 * Keeps one shared record of the drawable size, window size, full-screen flag and cursor flags,
 * which the static getters and setters read and write. Setters only store values; no window is
 * touched here.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
struct State {
    int width = 1280;
    int height = 720;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullScreen = false;
    bool cursorVisible = true;
    bool cursorLocked = false;
};
State& state() {
    static State s;
    return s;
}
} // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
// The casts keep the fraction: 1280 by 720 gives about 1.78, where integer division would give 1.
float Screen::aspect() { return static_cast<float>(state().width) / static_cast<float>(std::max(1, state().height)); }
int Screen::windowWidth() { return state().windowWidth; }
int Screen::windowHeight() { return state().windowHeight; }
bool Screen::fullScreen() { return state().fullScreen; }
void Screen::setFullScreen(bool fullScreen) { state().fullScreen = fullScreen; }
bool Screen::cursorVisible() { return state().cursorVisible; }
void Screen::setCursorVisible(bool visible) { state().cursorVisible = visible; }
bool Screen::cursorLocked() { return state().cursorLocked; }
void Screen::setCursorLocked(bool locked) { state().cursorLocked = locked; }

// Sizes below 1 are stored as 1, so dividing by a width or height stays defined.
void Screen::setSize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    State& s = state();
    s.width = std::max(1, drawableWidth);
    s.height = std::max(1, drawableHeight);
    s.windowWidth = std::max(1, windowWidth);
    s.windowHeight = std::max(1, windowHeight);
}

// Writes the same flag as setFullScreen, so the later call wins.
void Screen::reportFullScreen(bool fullScreen) { state().fullScreen = fullScreen; }

} // namespace engine
