// Sound is decoration: a seeded match plays out the same whether its clips are heard, only
// looked up, or never rendered at all. The randomised effects still draw their picks from the
// shared generator when nothing is heard.
#include "scripted/tests/SimulatedRun.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::audio::AudioSystem;

// The match lines without their wall-clock figures.
std::vector<std::string> playedMatches(const std::filesystem::path& _folder,
                                       const std::function<void(engine::Engine&)>& _setUp) {
    SimulationOptions options;
    // All runs share this fixed seed, so any difference between their lines comes from the sound
    // set-up.
    options.seed = 11;
    options.goalLimit = 2;
    options.matches = 1;
    options.maxMatchSeconds = 600.0;
    const SimulatedRun run = runSimulation(_folder, options, 60 * 60 * 12, {}, _setUp);
    EXPECT_TRUE(run.done);
    std::vector<std::string> lines;
    for (const std::string& line : run.lines) {
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        // Lines that are not JSON are skipped, since parsing without exceptions marks them as
        // discarded. The summary is skipped too, leaving one line per match.
        if (j.is_discarded() || j.contains("summary")) {
            continue;
        }
        // The wall-clock time differs from run to run even when the match is identical, so it must
        // go before the lines are compared as text.
        j.erase("wall_s");
        lines.push_back(j.dump());
    }
    return lines;
}

std::function<void(engine::Engine&)> withAudio(AudioSystem::Device _device) {
    // The device is captured by value because the returned function runs after this one has ended.
    return [_device](engine::Engine& _engine) {
        AudioSystem::Config config;
        config.device = _device;
        auto* system = _engine.addSystem(std::make_unique<AudioSystem>(config));
        if (_device == AudioSystem::Device::Open) {
            // If the device failed to open, the heard run would no longer test playback and could
            // still match the others.
            EXPECT_TRUE(system->deviceOpen()) << "the dummy sound driver did not open";
        }
    };
}

} // namespace

TEST(SoundOnOff, SeededMatchesDoNotDependOnSound) {
    engine::log::setEchoToStderr(false);
    // The driver has to be chosen before any audio system opens a device. The dummy driver lets
    // the run play without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
    // With an empty set-up function, no audio system is added for this run.
    const auto silent = playedMatches(folder / "silent", {});
    const auto noDevice = playedMatches(folder / "no-device", withAudio(AudioSystem::Device::None));
    const auto heard = playedMatches(folder / "heard", withAudio(AudioSystem::Device::Open));
    engine::audio::AudioClips::setRenderAhead(0);
    engine::log::setEchoToStderr(true);
    // One match must give exactly one line; otherwise three empty lists would compare as equal.
    ASSERT_EQ(silent.size(), 1u);
    EXPECT_EQ(noDevice, silent);
    EXPECT_EQ(heard, silent);
}

TEST(SoundOnOff, ClipsRenderOnlyWhenAsked) {
    engine::audio::AudioClips::setRoot(std::filesystem::path(BUMPBALL_ASSETS_DIR) / "sounds");
    const auto whistle = engine::audio::AudioClips::get("Match/RefWhistle");
    ASSERT_NE(whistle, nullptr);
    EXPECT_FALSE(whistle->rendered()) << "looking a clip up rendered it";
    // The length is asked for between the two checks on rendered(), before samples() has produced
    // any audio.
    EXPECT_GT(whistle->length(), 0.1f);
    // The frame count is read before rendering, so the next check compares a promise with the real
    // result.
    const std::size_t frames = whistle->frames();
    EXPECT_EQ(whistle->samples().size(), frames) << "the rendered clip is not as long as promised";
    EXPECT_TRUE(whistle->rendered());

    // The clip is looked up before the workers start, so it is already known to them.
    const auto cheer = engine::audio::AudioClips::get("Crowd/Cheer1");
    ASSERT_NE(cheer, nullptr);
    engine::audio::AudioClips::setRenderAhead(2);
    // Rendering happens in the background, so the check on the clip has to wait for it to finish.
    engine::audio::AudioClips::waitForRenderAhead();
    engine::audio::AudioClips::setRenderAhead(0);
    EXPECT_TRUE(cheer->rendered()) << "the workers left a known clip unrendered";
    // The clips are shared through static calls, so they are cleared here and not left for a later
    // test.
    engine::audio::AudioClips::clear();
}
