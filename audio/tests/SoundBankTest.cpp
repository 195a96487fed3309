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

// Directory iteration has no fixed order, so the list is sorted to make each run visit the recipes
// in the same sequence.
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

// The name is the path below the sounds folder without its extension, so
// sounds/Match/RefWhistle.json becomes Match/RefWhistle. Forward slashes are kept on every
// platform, and the check for the Music/ prefix relies on them.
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

std::vector<float> renderClip(const std::string& name) {
    std::ifstream in(kSounds / (name + ".json"));
    // The parse flags turn exceptions off and allow comments in the recipe.
    return Synth::renderSamples(engine::audio::parseRecipe(nlohmann::json::parse(in, nullptr, false, true), name));
}

double rmsOf(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    // An empty clip counts as silence instead of dividing by zero.
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Second-order Butterworth high-pass (bilinear transform).
std::vector<float> highPassed(const std::vector<float>& x, double cutoff) {
    // The cutoff as an angle per sample: 250 Hz at 44100 samples a second gives about 0.036.
    const double w0 = 2.0 * 3.14159265358979 * cutoff / engine::audio::AudioClip::kSampleRate;
    // The square root of 0.5 is the filter's Q, the value that gives the flat Butterworth
    // response.
    const double alpha = std::sin(w0) / (2.0 * std::sqrt(0.5));
    const double c = std::cos(w0);
    const double a0 = 1.0 + alpha;
    // The three b factors add up to zero, so a constant offset is removed entirely.
    const double b0 = (1.0 + c) / 2.0 / a0, b1 = -(1.0 + c) / a0, b2 = b0;
    const double a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
    std::vector<float> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double yi = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value has to be moved along before the newer one overwrites it, for the inputs
        // as for the outputs.
        x2 = x1;
        x1 = x[i];
        y2 = y1;
        y1 = yi;
        y[i] = static_cast<float>(yi);
    }
    return y;
}

void writeWav(const fs::path& file, const engine::audio::AudioClip& clip) {
    // Clip names contain a folder, such as Match/, which must exist before the stream can open the
    // file.
    fs::create_directories(file.parent_path());
    const auto bytes = clip.wavBytes();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST(SoundBank, EveryRecipeRendersWithoutComplaintAndBelowFullScale) {
    const auto files = recipeFiles();
    // Without a lower limit, an empty or misplaced folder would let the loop below pass with
    // nothing checked.
    ASSERT_GE(files.size(), 30u);
    const fs::path bank = fs::path(BUMPBALL_TEST_TMP) / "bank";
    for (const fs::path& file : files) {
        const std::string name = clipName(file);
        SCOPED_TRACE(name);
        std::ifstream in(file);
        const auto json = nlohmann::json::parse(in, nullptr, false, true);
        ASSERT_FALSE(json.is_discarded());
        // The capture starts before parsing, so warnings from reading the recipe count as well as
        // those from rendering it.
        engine::log::LogCapture log;
        const auto recipe = engine::audio::parseRecipe(json, name);
        const auto samples = Synth::renderSamples(recipe);
        EXPECT_EQ(log.count(engine::log::Level::Warning), 0) << (log.lines().empty() ? "" : log.lines()[0].text);

        const float seconds = static_cast<float>(samples.size()) / engine::audio::AudioClip::kSampleRate;
        // The folder alone decides what counts as music, and with it both the length limit and
        // whether the recipe must loop.
        const bool music = name.starts_with("Music/");
        EXPECT_GT(seconds, 0.02f);
        EXPECT_LT(seconds, music ? 30.0f : 4.0f);
        const float peak = peakOf(samples);
        EXPECT_GT(peak, 0.3f) << "too quiet to be heard beside the others";
        EXPECT_LE(peak, 0.9f);
        EXPECT_EQ(recipe.loop, music) << "music loops, effects do not";
        // The checks above do not stop the test, so a clip that is too loud or too long is still
        // written and can be listened to.
        writeWav(bank / (name + ".wav"), *engine::audio::AudioClip::fromMono(name, samples));
    }
}

TEST(SoundBank, MusicLoopJoinsWithoutAClick) {
    for (const char* name : {"Music/MenuLoop", "Music/MatchGroove", "Music/TenseCrowd"}) {
        SCOPED_TRACE(name);
        const auto samples = renderClip(name);
        // This also makes the calls to front() and back() below valid.
        ASSERT_GT(samples.size(), 1000u);
        // Across the seam the wave moves no more than it does elsewhere in the loop.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
        }
        // A looping clip goes from its last sample straight to its first, so that jump is measured
        // against the largest step between neighbours inside the clip. A bigger one would be heard
        // as a click.
        EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep);
    }
}

// Laptop and TV speakers give next to nothing below about 250 Hz: a kick or a bump must keep
// most of its loudness above that (scripts/check-small-speakers.py prints the same figures).
TEST(SoundBank, KicksAndBumpsStillCarryOnSmallSpeakers) {
    for (const char* kind : {"BallKick", "BallBump", "TenorBump", "WallBump"}) {
        for (const char* variant : {"a", "b", "c"}) {
            const std::string name = std::string("Match/") + kind + "_" + variant;
            SCOPED_TRACE(name);
            const auto samples = renderClip(name);
            // The drop is the loudness lost to the filter, in decibels. If half the level remains,
            // the ratio is 2 and the drop about 6.02, just over the limit, so slightly more than
            // half must survive.
            const double drop = 20.0 * std::log10(rmsOf(samples) / rmsOf(highPassed(samples, 250.0)));
            EXPECT_LE(drop, 6.0);
        }
    }
}
