// Bumpball: parses the command line and runs the frame loop.
#include "scripted/MatchSimulator.h"
#include "app/GameBoot.h"
#include "engine/core/AssetsLocation.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/RunOptions.h"
#include "engine/platform/DesktopRun.h"
#include "input/PhoneLink.h"
#include "persistence/WindowSettings.h"
#include "presentation/DemoScene.h"
#include "scripted/MatchRecorder.h"
#include "scripted/MatchReplay.h"
#include "scripted/QuickMatch.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#ifndef BUMPBALL_VERSION
#define BUMPBALL_VERSION "0.0.0"
#endif
#ifndef BUMPBALL_ASSETS_DIR
#define BUMPBALL_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    // The subsystems add their options to this one parser, so the add calls must come before
    // parse().
    engine::RunOptions options("bumpball", BUMPBALL_VERSION);
    engine::platform::DesktopOptions desktop;
    desktop.title = "Bumpball";
    desktop.buildDemo = [] { DemoScene::build(); };
    desktop.drawDemoHud = [] { drawDemoHud(); };
    desktop.addTo(options);
    QuickMatch::addOption(options);
    MatchSimulator::addOptions(options);
    MatchRecorder::addOption(options);
    MatchReplay::addOption(options);
    PhoneLink::addOption(options, desktop.realTimeHeadless);
    const engine::RunOptions::Result parsed = options.parse(argc, argv, std::cout, std::cerr);
    if (parsed.outcome == engine::RunOptions::Outcome::Exit) {
        return parsed.exitCode;
    }
    // The override is set first because the check looks at the path in force, and it comes before
    // the prepare calls so that they run with it in place.
    if (options.dataDir) {
        engine::app::setPersistentDataPath(*options.dataDir);
        if (const auto problem = engine::app::checkPersistentDataPath()) {
            std::cerr << "bumpball: bad value for --data-dir: " << *problem << "\n";
            return 2;
        }
    }
    WindowSettings::attachTo(desktop);
    // A non-zero code from a prepare step ends the program here, before the engine configuration
    // is built.
    if (const int code = MatchSimulator::prepare(options, std::cerr); code != 0) {
        return code;
    }
    if (const int code = MatchRecorder::prepare(std::cerr); code != 0) {
        return code;
    }
    if (const int code = MatchReplay::prepare(options, std::cerr); code != 0) {
        return code;
    }

    engine::Engine::Config config;
    // A directory given in the options wins; otherwise the default is worked out from the
    // executable's path and the build's directory.
    config.assetsRoot = options.assetsDir ? *options.assetsDir
                                           : engine::app::defaultAssetsRoot(engine::app::executablePath(),
                                                                            BUMPBALL_ASSETS_DIR);
    config.headless = options.headless;
    // Headless runs skip both the wall clock and the time-based seed, so config.clock keeps its
    // default and nothing here varies the random sequence.
    if (!options.headless) {
        const auto start = std::chrono::steady_clock::now();
        // start is captured by value because the clock outlives this block; it returns seconds
        // since start, such as 1.5 after 1500 ms.
        config.clock = [start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        engine::Random::seed(static_cast<std::uint32_t>(
            std::chrono::system_clock::now().time_since_epoch().count()));
    }
    // Window (or offscreen EGL, or nothing with --headless), systems and the paced frame loop.
    // bootGame() asks for the splash scene, which brings up the rest of the game; without its
    // scenes and templates there is no game to run.
    bool gameMissing = false;
    const int code = engine::platform::runDesktop(options, desktop, config, [&gameMissing](engine::Engine& eng) {
        // The callback returns nothing, so the flag carries the failure out to the exit code, and
        // the early return keeps bootGame() from running.
        if (!missingGameFiles().empty()) {
            gameMissing = true;
            eng.quit();
            return;
        }
        [[maybe_unused]] const engine::SceneLoad boot = bootGame();
        QuickMatch::armIfRequested();
        MatchRecorder::armIfRequested();
        // The simulator is armed first, as its result is the argument to the replay.
        MatchReplay::armIfRequested(MatchSimulator::armIfRequested());
    });
    if (code != 0) {
        return code;
    }
    // A non-zero platform code was returned above, so it takes priority over missing files, which
    // give 1. Otherwise the largest code wins: 0, 2 and 0 give 2.
    return gameMissing ? 1 : std::max({MatchSimulator::exitCode(), MatchRecorder::exitCode(), MatchReplay::exitCode()});
}
