// One UI frame of the busiest screen the toolkit shows: the kit's test screen (about a hundred
// widgets: labels in every effect, three palette columns of buttons, filled sprites, a clipped
// scroll list, text fields) at 1280 x 720. Measured: the layout pass with the hit list (what
// UiRoot::update does) plus building the draw list and its batches (what lateUpdate hands the
// renderer). Headless: no GL, the same CPU work the game does before drawing.
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Screen.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiRoot.h"

#include <benchmark/benchmark.h>

namespace {

void uiFrameOfKitScreen(benchmark::State& state) {
    engine::Engine::Config config;
    config.assetsRoot = BUMPBALL_ASSETS_DIR;
    engine::Engine eng(config);
    engine::Screen::setSize(1280, 720, 1280, 720);
    engine::GameObject* rootObject = engine::createObject("UI Root");
    auto* root = rootObject->addComponent<engine::UiRoot>();
    const engine::Template* screen = engine::Resources::load("UiKit/KitTestScreen");
    if (screen == nullptr) {
        state.SkipWithError("no UiKit/KitTestScreen template");
        return;
    }
    engine::instantiate(*screen, &rootObject->transform());
    eng.runFrame();
    engine::UiDrawList list;
    for (auto _ : state) {
        list.clear();
        root->layout();
        root->buildDrawList(list);
        benchmark::DoNotOptimize(list.build().indices.size());
    }
    state.counters["widgets"] = root->frame().widgetCount();
    state.counters["quads"] = static_cast<double>(list.quadCount());
}
BENCHMARK(uiFrameOfKitScreen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
