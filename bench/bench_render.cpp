// Frame cost of the game itself at 1280 x 720 through the offscreen GL driver: the game boots as
// `bumpball --offscreen` does (splash, menus, the pitch with its boards, goals and stands), then
//   Match/<quality>  - a four-computer quick match in play: four characters driving, spinning and
//                      shoving, the ball, trails, effects and the match UI;
//   SeatScreen       - the pre-game screen over the pitch, where nothing but the UI moves.
// The game's clock advances 1/60 s a frame whatever the frame costs. Each frame ends with glFinish
// so the driver's (software) rendering is counted, as the game's buffer swap waits for it.
#include "app/AppReset.h"
#include "app/GameBoot.h"
#include "match/GameController.h"
#include "persistence/GameQuality.h"
#include "scripted/QuickMatch.h"

#include "engine/core/Application.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Under `valgrind --tool=callgrind --instr-atstart=no` only the first kCountedFrames timed frames
// are counted (all threads, the rasteriser's too): a steady measure of a frame's work on a busy
// machine.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr std::size_t kCountedFrames = 20;

// CPU time of every thread of the process (the software rasteriser works in its own threads), ms.
double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct OffscreenSetup {
    std::unique_ptr<platform::Window> window;
    bool ok = false;
    OffscreenSetup() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        window = platform::Window::create({"Bumpball bench", kWidth, kHeight, true});
        ok = window != nullptr;
    }
    ~OffscreenSetup() {
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    OffscreenSetup(const OffscreenSetup&) = delete;
    OffscreenSetup& operator=(const OffscreenSetup&) = delete;
};

enum class Scene { Match, SeatScreen };

void renderGameFrames(benchmark::State& state, Scene scene) {
    OffscreenSetup gl;
    if (!gl.ok) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "bumpball-bench-render";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    app::setPersistentDataPath(data);
    log::setEchoToStderr(false);
    Application::setHeadless(false);
    resetAppForNewRun();
    const int quality = static_cast<int>(state.range(0));
    Screen::setSize(kWidth, kHeight, kWidth, kHeight);
    std::vector<double> frameMs;
    std::vector<double> cpuMs;
    {
        Engine::Config config;
        config.assetsRoot = BUMPBALL_ASSETS_DIR;
        Engine eng(config);
        eng.addSystem(std::make_unique<input::InputSystem>());
        auto* renderer = eng.addSystem(std::make_unique<RenderSystem>());
        if (!renderer->ready()) {
            state.SkipWithError("renderer not ready");
            return;
        }
        bootGame();
        auto frame = [&] {
            eng.runFrame();
            glFinish();
        };
        if (scene == Scene::Match) {
            QuickMatchSpec spec;
            spec.seats = {SeatKind::ai, SeatKind::ai, SeatKind::ai, SeatKind::ai};
            QuickMatch::arm(spec);
            for (int i = 0; i < 60 * 30 && !GameController::ingameRunning(); ++i) {
                frame();
            }
            if (!GameController::ingameRunning()) {
                state.SkipWithError("the quick match never started");
                return;
            }
            for (int i = 0; i < 240; ++i) { // past the kick-off, play under way
                frame();
            }
        } else {
            for (int i = 0; i < 60 * 5; ++i) { // splash gone, the seat screen up
                frame();
            }
        }
        // The game sets its stored quality while it starts; the case's level goes on top, and
        // the decorations that follow the setting hear of it as from the options screen.
        GameQuality::gameQualityChanged.raise(quality == GameQuality::QUALITY_SHARED_LOW);
        QualitySettings::setQualityLevel(quality);
        for (int i = 0; i < 10; ++i) {
            frame();
        }
        CALLGRIND_START_INSTRUMENTATION;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = processCpuMs();
            frame();
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            cpuMs.push_back(processCpuMs() - cpuStart);
            if (frameMs.size() == kCountedFrames) {
                CALLGRIND_STOP_INSTRUMENTATION;
            }
        }
        // BENCH_RENDER_PICTURES=DIR keeps each case's last frame, to compare two builds' pictures.
        if (const char* dir = std::getenv("BENCH_RENDER_PICTURES")) {
            const std::string name = std::string(scene == Scene::Match ? "Match" : "SeatScreen") + "-" +
                                     std::to_string(quality) + ".png";
            renderer->renderToImage().savePng((std::filesystem::path(dir) / name).string());
        }
        const RenderSystem::Stats& stats = renderer->lastFrameStats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.counters["shadow_casters"] = stats.shadowCasters;
        state.counters["ui_quads"] = static_cast<double>(stats.uiQuads);
        state.counters["redrawn_share"] = stats.redrawnShare;
    }
    resetAppForNewRun();
    std::filesystem::remove_all(data);
    log::setEchoToStderr(true);
    if (!frameMs.empty()) {
        std::sort(frameMs.begin(), frameMs.end());
        const double median = frameMs[frameMs.size() / 2];
        std::sort(cpuMs.begin(), cpuMs.end());
        state.counters["median_ms"] = median;
        state.counters["fps"] = 1000.0 / median;
        // Work per frame summed over all threads: steadier than wall time on a busy machine.
        state.counters["cpu_ms_all_threads"] = cpuMs[cpuMs.size() / 2];
    }
    QualitySettings::setQualityLevel(2);
}

void Match(benchmark::State& state) { renderGameFrames(state, Scene::Match); }
void SeatScreen(benchmark::State& state) { renderGameFrames(state, Scene::SeatScreen); }

} // namespace

// Argument: quality level (2 = high: smoothed edges, soft shadows, highlights; 1 = low).
BENCHMARK(Match)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
BENCHMARK(SeatScreen)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

BENCHMARK_MAIN();
