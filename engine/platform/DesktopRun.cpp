/*
 * Runs the game from parsed options to an exit code, either headless or in an SDL window with
 * OpenGL. Options fill a plain settings struct, which then decides how SDL, the window and the
 * engine are brought up, in that order, and they are torn down in reverse. In the window loop,
 * events and screen wishes are handled before the engine frame, and the swap and the pacing come
 * after it. The time of the last input links the two ends: it decides whether the pacer may slow
 * down.
 */
#include "engine/platform/DesktopRun.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/FrameWake.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>

namespace engine::platform {

// The handlers capture this object by address, so it must stay where it is until the options have
// been parsed. A handler that returns false has left its field unchanged.
void DesktopOptions::addTo(RunOptions& options) {
    options.addFlag("--offscreen", "render without a display (SDL offscreen video, EGL)", [this] { offscreen = true; });
    options.addValue("--screenshot", "FILE", "save the picture of the last frame (--frames N) as a PNG and exit",
                     [this](std::string_view v) {
                         if (v.empty()) {
                             return false;
                         }
                         screenshot = std::filesystem::path(std::string(v));
                         return true;
                     });
    options.addValue("--screenshot-scale", "K", "take the screenshot at K times the window size (1..8)",
                     [this](std::string_view v) {
                         try {
                             // stoi throws when the text does not start with a number or the
                             // number overflows int, and the catch turns both into a refused
                             // value.
                             const int k = std::stoi(std::string(v));
                             if (k < 1 || k > 8) {
                                 return false;
                             }
                             screenshotScale = k;
                             return true;
                         } catch (const std::exception&) {
                             return false;
                         }
                     });
    options.addValue("--window-size", "WxH", "open the window (or the offscreen picture) at W by H pixels",
                     [this](std::string_view v) {
                         // "1920x1080" splits into 1920 and 1080. Both halves are parsed and
                         // range-checked before either is stored, so a refused value cannot leave
                         // half a size behind.
                         const auto x = v.find('x');
                         if (x == std::string_view::npos) {
                             return false;
                         }
                         try {
                             const int w = std::stoi(std::string(v.substr(0, x)));
                             const int h = std::stoi(std::string(v.substr(x + 1)));
                             if (w < 160 || h < 120 || w > 8192 || h > 8192) {
                                 return false;
                             }
                             width = w;
                             height = h;
                             sizeGiven = true;
                             return true;
                         } catch (const std::exception&) {
                             return false;
                         }
                     });
    options.addFlag("--demo", "show the renderer's test scene", [this] { demo = true; });
}

namespace {
// What a phone's press, arriving on the button server's thread, pushes to end a frame's wait.
std::atomic<Uint32> wakeEventType{0};
// SDL lets other threads push events. The event ends a wait in SDL_WaitEventTimeout, and
// pumpEvents then counts it as input, which brings the full frame rate back.
void pushWakeEvent() {
    SDL_Event e{};
    e.type = wakeEventType.load();
    SDL_PushEvent(&e);
}

// SDL video (and events) for the run's lifetime.
class SdlVideo {
public:
    explicit SdlVideo(bool offscreen) {
        if (offscreen) {
            // SDL picks its video driver while starting up, so this has to be set before
            // SDL_InitSubSystem.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        m_ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!m_ok) {
            log::error(std::string("Could not start SDL video: ") + SDL_GetError() +
                       (offscreen ? "" : " (no display? try --offscreen or --headless)"));
            return;
        }
        const Uint32 type = SDL_RegisterEvents(1);
        // SDL returns the all-ones value when it has no event numbers left. The waker is then not
        // installed, and a press from another thread does not cut a wait short. The type is stored
        // before the waker is set so that a push cannot go out with type 0.
        if (type != static_cast<Uint32>(-1)) {
            wakeEventType.store(type);
            FrameWake::setWaker(pushWakeEvent);
        }
    }
    ~SdlVideo() {
        // Unhooked before SDL shuts down, so that later wake requests do not push into a closed
        // event queue.
        FrameWake::setWaker(nullptr);
        if (m_ok) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

bool isFullScreenKey(const SDL_KeyboardEvent& key) {
    // Holding the key down sends repeats, which would flip the window back and forth.
    if (key.repeat != 0) {
        return false;
    }
    const SDL_Keycode k = key.keysym.sym;
    return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0);
}

// True when anything came in: a key, a pad, the mouse, a touch, a phone or the window.
bool pumpEvents(Engine& eng, Window& window, input::InputSystem* input, RenderSystem& renderer) {
    bool any = false;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        any = true;
        // Input gets the event before the switch below, so keys that toggle full screen reach it
        // too.
        if (input != nullptr) {
            input->handleSdlEvent(e);
        }
        switch (e.type) {
        case SDL_QUIT:
            eng.quit();
            break;
        case SDL_KEYDOWN:
            if (isFullScreenKey(e.key)) {
                window.toggleFullScreen();
                // Screen must learn the new state here: applyScreen compares it with the window
                // later in the same pass and would otherwise switch the window straight back.
                Screen::setFullScreen(window.fullScreen());
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != window.id()) {
                break;
            }
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Application::reportFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Application::reportFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                Application::reportPause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                Application::reportPause(false);
                renderer.forgetShownFrame();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                renderer.forgetShownFrame(); // what the window showed may be gone
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    return any;
}

// Drawable size is in pixels and window size in desktop units. On a high-DPI display at scale 2, a
// 1280x720 window has a 2560x1440 drawable. Calling this once per loop pass picks up resizes as
// well as changed wishes.
void applyScreen(Window& window, input::InputSystem* input) {
    int dw = 0;
    int dh = 0;
    int ww = 0;
    int wh = 0;
    window.drawableSize(dw, dh);
    window.windowSize(ww, wh);
    Screen::setSize(dw, dh, ww, wh);
    if (input != nullptr) {
        input->setScreenSize(dw, dh, ww, wh);
    }
    if (Screen::fullScreen() != window.fullScreen()) {
        window.setFullScreen(Screen::fullScreen());
        // Reads the state back from the window instead of assuming success, so Screen hears about
        // a switch that failed.
        Screen::reportFullScreen(window.fullScreen());
    }
    window.setCursor(Screen::cursorVisible(), Screen::cursorLocked());
}

// A limit that is absent, zero or negative does not end the run. The check comes before a frame is
// run, so a limit of 3 lets frames start at counts 0, 1 and 2 and stops at 3.
bool limitsReached(const Engine& eng, int frames, const RunOptions& run) {
    if (eng.quitRequested()) {
        return true;
    }
    if (run.frames && *run.frames > 0 && frames >= *run.frames) {
        return true;
    }
    return run.seconds && *run.seconds > 0.0 && Time::unscaledTimePrecise() >= *run.seconds;
}

int runHeadless(const RunOptions& run, bool realTime, Engine::Config config, const std::function<void(Engine&)>& setup) {
    // Set before the engine is constructed, because the engine receives the config there.
    config.headless = true;
    Application::setHeadless(true);
    Engine eng(config);
    eng.addSystem(std::make_unique<input::InputSystem>());
    eng.addSystem(std::make_unique<audio::AudioSystem>());
    if (setup) {
        setup(eng);
    }
    int frames = 0;
    if (realTime) {
        // This loop counts frames and checks the limits itself so that it can sleep between
        // frames; the other branch leaves both to the engine.
        FramePacer pacer;
        while (!limitsReached(eng, frames, run)) {
            eng.runFrame();
            ++frames;
            pacer.wait(60);
        }
    } else {
        frames = eng.run(run.frames.value_or(0), run.seconds.value_or(0.0));
    }
    log::info("ran " + std::to_string(frames) + " frames");
    return 0;
}
} // namespace

// The declaration order matters: video, then window, then the engine in an inner block. Early
// returns and the normal end both unwind it backwards, so SDL outlives the window and the window
// outlives the renderer.
int runDesktop(const RunOptions& run, const DesktopOptions& desktop, Engine::Config config,
               const std::function<void(Engine&)>& setup) {
    if (run.headless) {
        if (desktop.screenshot) {
            log::warning("--screenshot needs a picture: ignored with --headless (use --offscreen)");
        }
        return runHeadless(run, desktop.realTimeHeadless, std::move(config), setup);
    }
    SdlVideo video(desktop.offscreen);
    if (!video.ok()) {
        return 1;
    }
    const bool remember = !desktop.offscreen && !desktop.screenshot;
    Window::Config windowConfig{desktop.title, desktop.width, desktop.height, false};
    // A size from the command line skips the whole saved placement, including full screen and
    // display.
    if (remember && desktop.loadPlacement && !desktop.sizeGiven) {
        const WindowPlacement last = desktop.loadPlacement();
        windowConfig.width = last.width;
        windowConfig.height = last.height;
        windowConfig.fullScreen = last.fullScreen;
        windowConfig.display = last.display;
    }
    auto window = Window::create(windowConfig);
    if (!window) {
        return 1;
    }
    config.headless = false;
    Application::setHeadless(false);
    // A clock supplied by the caller is kept. Otherwise time is seconds since this point on a
    // steady clock, which does not jump when the system time is changed.
    if (!config.clock) {
        const auto start = std::chrono::steady_clock::now();
        config.clock = [start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
    }
    int frames = 0;
    bool screenshotFailed = false;
    {
        // The engine (and the renderer's GL objects) go before the window's context.
        Engine eng(config);
        auto* input = eng.addSystem(std::make_unique<input::InputSystem>());
        input->enableGamepads();
        audio::AudioSystem::Config audioConfig;
        audioConfig.device = audio::AudioSystem::Device::Open;
        eng.addSystem(std::make_unique<audio::AudioSystem>(audioConfig));
        auto* renderer = eng.addSystem(std::make_unique<RenderSystem>());
        // The renderer relies on the GL context that Window::create made current. Returning here
        // still destroys the engine before the window.
        if (!renderer->ready()) {
            return 1;
        }
        // Must come before the first applyScreen, or a window opened in full screen could be
        // switched back to match Screen's earlier state.
        Screen::reportFullScreen(window->fullScreen());
        applyScreen(*window, input);
        // The demo stands in for the game while it has no scenes, or on request (then the game's
        // own start-up stays off: its first scene would replace the demo).
        const bool showDemo =
            desktop.demo || !std::filesystem::exists(config.assetsRoot / "scenes" / "build.json");
        if (setup && !showDemo) {
            setup(eng);
        }
        if (showDemo && desktop.buildDemo) {
            desktop.buildDemo();
        }
        // Zero means no screenshot. With one, a frame limit of 5 picks frame 5, while a missing or
        // non-positive limit picks frame 1.
        int screenshotFrame = 0;
        if (desktop.screenshot) {
            screenshotFrame = run.frames && *run.frames > 0 ? *run.frames : 1;
            if (!run.frames) {
                log::info("--screenshot without --frames: saving frame 1");
            }
        }
        FramePacer pacer;
        // Starting from now keeps the full rate for the first SETTLE_TIME of the run.
        auto lastInput = FramePacer::Clock::now();
        // Passing null leaves the event in the queue, so the next pumpEvents still handles it.
        const auto wakeOnInput = [](int ms) { return SDL_WaitEventTimeout(nullptr, ms) != 0; };
        while (!limitsReached(eng, frames, run) && (screenshotFrame == 0 || frames < screenshotFrame)) {
            if (pumpEvents(eng, *window, input, *renderer)) {
                lastInput = FramePacer::Clock::now();
            }
            applyScreen(*window, input);
            // The count holds finished frames. For frame 5 the request goes out when it is 4, just
            // before that frame is drawn, and the loop ends once it reaches 5.
            if (screenshotFrame > 0 && frames + 1 == screenshotFrame) {
                renderer->captureScreenshot(desktop.screenshot->string(), desktop.screenshotScale);
            }
            if (showDemo && desktop.drawDemoHud) {
                desktop.drawDemoHud();
            }
            eng.runFrame();
            ++frames;
            if (!renderer->frameRepeated()) {
                window->swap(); // a repeated frame is on the screen already
            }
            const float share = renderer->lastFrameStats().redrawnShare;
            // Ambient means that part of the picture was redrawn. A repeated frame or a full
            // redraw keeps the target rate. With a target of 60, a share of 0.1 and 3 seconds
            // without input, the rate drops to 30.
            const bool ambient = !renderer->frameRepeated() && share > 0.0f && share < 1.0f;
            const int fps = FramePacer::rateFor(QualitySettings::targetFrameRate(), ambient, FramePacer::Clock::now() - lastInput);
            if (fps == QualitySettings::targetFrameRate()) {
                pacer.wait(fps);
            } else {
                // At the lowered rate a sleep can last about 33 ms, so input may end it early.
                pacer.wait(fps, wakeOnInput);
            }
        }
        log::info(desktop.title + " ran " + std::to_string(frames) + " frames");
        // Read inside the block, because the renderer goes away with the engine at its end.
        screenshotFailed = renderer->failedScreenshots() > 0;
    }
    // The window is still open here, which placement() needs in order to ask SDL for its size and
    // display.
    if (remember && desktop.savePlacement) {
        desktop.savePlacement(window->placement());
    }
    return screenshotFailed ? 1 : 0;
}

} // namespace engine::platform
