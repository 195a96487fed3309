// Frame cost of a match-like picture at 1280 x 720 through the offscreen GL driver: the pitch
// with walls and goals, four characters and the ball moving about, 200 particle quads, about 30
// UI quads and 10 labels. Each frame ends with glFinish so the driver's (software) rendering is
// counted, as the game's buffer swap waits for it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "presentation/DemoScene.h"
#include "engine/platform/Window.h"
#include "engine/render/Billboard.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlas.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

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
};

void renderMatchFrame(benchmark::State& state) {
    OffscreenSetup gl;
    if (!gl.ok) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    QualitySettings::setQualityLevel(static_cast<int>(state.range(0)));
    Screen::setSize(kWidth, kHeight, kWidth, kHeight);
    std::vector<double> frameMs;
    std::vector<double> cpuMs;
    {
        Engine eng;
        auto* renderer = eng.addSystem(std::make_unique<RenderSystem>());
        if (!renderer->ready()) {
            state.SkipWithError("renderer not ready");
            return;
        }
        const DemoScene scene = DemoScene::build();
        std::vector<glm::vec3> homes;
        for (GameObject* c : scene.characters) {
            homes.push_back(c->transform().position());
        }
        auto sparks = Material::create(*Shader::find("Bumpball/Additive"), "Sparks", colors::fromHex(0xFFE27A));
        sparks->setMainTexture(SpriteAtlas::ui().texture());
        const Rect starUv = SpriteAtlas::ui().find("FX-Star")->uv;
        std::vector<Billboard> particles(200);
        int frame = 0;
        auto submit = [&] {
            // Play goes on: the characters drive and spin about their places, the ball rolls.
            const float time = static_cast<float>(frame) / 60.0f;
            for (std::size_t i = 0; i < scene.characters.size(); ++i) {
                const float phase = time * 1.3f + static_cast<float>(i) * 1.7f;
                Transform& t = scene.characters[i]->transform();
                t.setPosition(homes[i] + glm::vec3(std::sin(phase) * 1.5f, 0.0f, std::cos(phase * 0.7f) * 1.0f));
                t.setRotation(fromEulerDegrees({0.0f, time * 140.0f + static_cast<float>(i) * 90.0f, 0.0f}));
            }
            scene.ball->transform().setPosition({std::sin(time * 0.9f) * 5.0f, 0.45f, std::sin(time * 1.4f) * 3.0f});
            for (std::size_t i = 0; i < particles.size(); ++i) {
                const float t = static_cast<float>(frame) * 0.02f + static_cast<float>(i) * 0.31f;
                Billboard& b = particles[i];
                b.position = {std::sin(t) * 6.0f, 0.8f + 0.6f * std::sin(t * 1.7f), std::cos(t * 0.8f) * 4.0f};
                b.size = glm::vec2(0.35f);
                b.rotation = t * 40.0f;
                b.uv = starUv;
            }
            renderer->drawBillboards(particles, sparks);
            drawDemoHud(7, 15); // 3 score labels + 7 = 10 labels; 15 seats x 2 + panel = 32 quads
        };
        // Warm up: shaders, uploads, glyphs.
        for (int i = 0; i < 5; ++i, ++frame) {
            submit();
            eng.runFrame();
            glFinish();
        }
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = processCpuMs();
            submit();
            eng.runFrame();
            glFinish();
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            cpuMs.push_back(processCpuMs() - cpuStart);
            ++frame;
        }
        state.counters["draw_calls"] = renderer->lastFrameStats().drawCalls;
        state.counters["ui_quads"] = static_cast<double>(renderer->lastFrameStats().uiQuads);
    }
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

} // namespace

// Argument: quality level (2 = high: smoothed edges, soft shadows, highlights; 1 = low).
BENCHMARK(renderMatchFrame)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

BENCHMARK_MAIN();
