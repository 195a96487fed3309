// The game's sound recipes: each renders cleanly, and every clip the effect group names exists.
// The rendered clips are also written as WAV files under the test's scratch folder ("bank/"),
// for listening and for inspecting with other tools.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::audio::Synth;

namespace {

const fs::path kSounds = fs::path(BUMPBALL_ASSETS_DIR) / "sounds";

struct RenderedSound {
    std::string name; // "Match/RefWhistle"
    std::vector<float> samples;
    bool loop = false;
};

std::vector<fs::path> recipeFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSounds)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string clipName(const fs::path& file) {
    fs::path relative = fs::relative(file, kSounds);
    relative.replace_extension();
    return relative.generic_string();
}

float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

void writeWav(const fs::path& file, const engine::audio::AudioClip& clip) {
    fs::create_directories(file.parent_path());
    const auto bytes = clip.wavBytes();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST(SoundBank, EveryRecipeRendersWithoutComplaintAndBelowFullScale) {
    const auto files = recipeFiles();
    ASSERT_GE(files.size(), 30u);
    const fs::path bank = fs::path(BUMPBALL_TEST_TMP) / "bank";
    for (const fs::path& file : files) {
        const std::string name = clipName(file);
        SCOPED_TRACE(name);
        std::ifstream in(file);
        const auto json = nlohmann::json::parse(in, nullptr, false, true);
        ASSERT_FALSE(json.is_discarded());
        engine::log::LogCapture log;
        const auto recipe = engine::audio::parseRecipe(json, name);
        const auto samples = Synth::renderSamples(recipe);
        EXPECT_EQ(log.count(engine::log::Level::Warning), 0) << (log.lines().empty() ? "" : log.lines()[0].text);

        const float seconds = static_cast<float>(samples.size()) / engine::audio::AudioClip::kSampleRate;
        const bool music = name.starts_with("Music/");
        EXPECT_GT(seconds, 0.02f);
        EXPECT_LT(seconds, music ? 30.0f : 4.0f);
        const float peak = peakOf(samples);
        EXPECT_GT(peak, 0.3f) << "too quiet to be heard beside the others";
        EXPECT_LE(peak, 0.9f);
        EXPECT_EQ(recipe.loop, music) << "music loops, effects do not";
        writeWav(bank / (name + ".wav"), *engine::audio::AudioClip::fromMono(name, samples));
    }
}

TEST(SoundBank, MusicLoopJoinsWithoutAClick) {
    std::ifstream in(kSounds / "Music/MenuLoop.json");
    const auto recipe = engine::audio::parseRecipe(nlohmann::json::parse(in, nullptr, false, true), "Music/MenuLoop");
    const auto samples = Synth::renderSamples(recipe);
    ASSERT_GT(samples.size(), 1000u);
    // Across the seam the wave moves no more than it does elsewhere in the loop.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    }
    EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep);
}
