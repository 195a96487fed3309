#pragma once
// The desktop entry point: window (or offscreen EGL, or nothing with --headless), the engine
// systems, and the paced frame loop.
//
//   engine::RunOptions options("bumpball", version);
//   engine::platform::DesktopOptions desktop;
//   desktop.addTo(options);                // --offscreen, --screenshot FILE, --screenshot-scale K, --demo
//   options.parse(argc, argv, std::cout, std::cerr);
//   return engine::platform::runDesktop(options, desktop, config, [](engine::Engine& e) { ... });
//
// Per frame: SDL events go to the input system (window focus and minimising to Application's
// focus and pause reports; F11 and Alt+Enter toggle fullscreen), the screen size and cursor wishes
// are applied, the engine runs one frame, the picture is shown, and the pacer holds the target
// frame rate. With --screenshot FILE and --frames N the picture of frame N is saved and the run ends.
#include "engine/core/Engine.h"
#include "engine/core/RunOptions.h"
#include "engine/platform/WindowPlacement.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine::platform {

struct DesktopOptions {
    bool offscreen = false;
    bool demo = false;
    // The game's own: its window title, and the test scene --demo shows (built once, its HUD
    // drawn every frame). Without a demo scene --demo shows an empty picture.
    std::string title = "game";
    std::function<void()> buildDemo;
    std::function<void()> drawDemoHud;
    std::optional<std::filesystem::path> screenshot;
    int screenshotScale = 1;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false; // --window-size beats the remembered placement
    // Headless frames paced to 60 a second instead of as fast as possible (a run that waits for
    // something outside, such as a phone); the frame time stays the simulated 1/60 s.
    bool realTimeHeadless = false;
    // The window of the last run: read before the window opens, written when the run ends.
    // Offscreen runs and screenshots keep the size above and touch neither.
    std::function<WindowPlacement()> loadPlacement;
    std::function<void(const WindowPlacement&)> savePlacement;

    void addTo(RunOptions& options);
};

// Returns the process exit code (0, or 1 when the window or GL could not be made or the
// screenshot could not be saved).
int runDesktop(const RunOptions& run, const DesktopOptions& desktop, Engine::Config config,
               const std::function<void(Engine&)>& setup = {});

} // namespace engine::platform
