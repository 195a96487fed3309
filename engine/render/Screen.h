#pragma once
// The screen as the game sees it: the drawable size in pixels (high-DPI aware), read every frame,
// and the cursor's lock and visibility. The platform keeps the size current and applies the cursor
// wishes; with no window (headless) the size is whatever was set last (1280 x 720 at start).
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float aspect();
    // Window size in screen coordinates (differs from width()/height() on high-DPI displays).
    static int windowWidth();
    static int windowHeight();
    static bool fullScreen();
    static void setFullScreen(bool fullScreen); // applied by the platform on the next frame

    static bool cursorVisible();
    static void setCursorVisible(bool visible);
    // Locked: kept inside the window and reported as relative motion.
    static bool cursorLocked();
    static void setCursorLocked(bool locked);

    // Platform side.
    static void setSize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);
    static void reportFullScreen(bool fullScreen);
};

} // namespace engine
