// The goal replay's recording, in a booted four-AI match (headless, simulated clock):
//   memory  - the bound the recorder never exceeds (ring and last goal at full size) and one
//             recorded moment's size. Goal: well under 5 MB.
//   sample  - CPU time of recording one moment of the live match (the characters, their
//             animators, the ball and the camera).
//   frame   - one match frame (updates, physics, animation poses; no renderer) with the replay
//             controller recording, and the same match without it: what recording costs a frame.
#include "services/ReplaySharing.h"

#include "app/AppReset.h"
#include "app/GameBoot.h"
#include "app/GameInitialization.h"
#include "match/GameController.h"
#include "scripted/QuickMatch.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

struct BootedMatch {
    BootedMatch() {
        engine::log::setEchoToStderr(false);
        folder = std::filesystem::temp_directory_path() / "bumpball-bench-replay";
        std::filesystem::remove_all(folder);
        engine::app::setPersistentDataPath(folder);
        engine::Random::seed(7);
        engine::Engine::Config config;
        config.assetsRoot = BUMPBALL_ASSETS_DIR;
        eng = std::make_unique<engine::Engine>(config);
        bootGame();
        for (int i = 0; i < 900 && !GameInitialization::isInitialized(); ++i) {
            eng->runFrame();
        }
        std::string error;
        QuickMatch::arm(*QuickMatchSpec::parse("ai,ai,ai,ai", error));
        for (int i = 0; i < 900 && !GameController::ingameRunning(); ++i) {
            eng->runFrame();
        }
        for (int i = 0; i < 300; ++i) { // into the first round
            eng->runFrame();
        }
    }
    ~BootedMatch() {
        eng.reset();
        resetAppForNewRun();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> eng;
};

void BM_ReplayMemory(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReplayRecorder::memoryBound());
    }
    state.counters["bound_KB"] = static_cast<double>(ReplayRecorder::memoryBound()) / 1024.0;
    state.counters["frame_B"] = static_cast<double>(sizeof(ReplayFrame));
    state.counters["frames"] = ReplayRecorder::CAPACITY;
}
BENCHMARK(BM_ReplayMemory)->Iterations(1);

void BM_RecordOneMoment(benchmark::State& state) {
    BootedMatch match;
    const ReplayCast cast = ReplayCast::gather();
    ReplayRecorder recorder;
    recorder.beginRound(cast);
    float now = 0.0f;
    for (auto _ : state) {
        now += 1.0f / 60.0f;
        recorder.sample(now);
    }
    state.counters["ring_frames"] = recorder.framesInRing();
}
BENCHMARK(BM_RecordOneMoment);

void BM_MatchFrame(benchmark::State& state) {
    const bool recording = state.range(0) != 0;
    BootedMatch match;
    if (!recording) {
        // The same match without the replay controller: what recording costs a frame.
        if (auto* sharing = engine::findObjectOfType<ReplaySharing>()) {
            engine::destroy(&sharing->gameObject());
        }
    }
    for (auto _ : state) {
        match.eng->runFrame();
    }
}
BENCHMARK(BM_MatchFrame)->Arg(1)->Arg(0)->ArgNames({"recording"});

} // namespace

BENCHMARK_MAIN();
