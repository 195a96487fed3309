/*
 * Renders small JSON recipes to samples and checks the sound by measuring it: peaks within time
 * windows, sign changes for pitch, and clip lengths. Most synth tests go through render, which
 * parses and synthesises in one step; the others parse first so they can also ask for the clip
 * length. Recipe problems are not returned, so those tests read them from a LogCapture. The
 * AudioClips tests share static state: the root is set before a file is asked for by name.
 */
#include "engine/audio/AudioClips.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthVoice.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

using namespace engine::audio;
using nlohmann::json;

namespace {

constexpr int kRate = AudioClip::kSampleRate;

std::vector<float> render(const json& recipe) { return Synth::renderSamples(parseRecipe(recipe, "test")); }

// The window is in seconds and its end is clamped to the clip, so the default of 1e9 means up to
// the last sample. A window that starts past the end gives 0, the same as silence.
float peakOf(const std::vector<float>& s, double from = 0.0, double to = 1e9) {
    const auto a = static_cast<size_t>(std::max(0.0, from * kRate));
    const auto b = std::min(s.size(), static_cast<size_t>(to * kRate));
    float peak = 0.0f;
    for (size_t i = a; i < b; ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

// A sine changes sign twice per cycle, so 440 Hz over half a second gives about 440. Zero counts
// as positive, so pure silence adds nothing. The loop starts at a + 1 because each sample is
// compared with the one before it; from must not be negative.
int zeroCrossings(const std::vector<float>& s, double from, double to) {
    int n = 0;
    const auto a = static_cast<size_t>(from * kRate);
    const auto b = std::min(s.size(), static_cast<size_t>(to * kRate));
    for (size_t i = a + 1; i < b; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    return n;
}

json tone(const char* wave, double frequency, double length) {
    return {{"wave", wave}, {"frequency", frequency}, {"length", length}};
}

} // namespace

TEST(Synth, TestBeepFromTheAssetsRendersItsLength) {
    AudioClips::setRoot(std::filesystem::path(BUMPBALL_ASSETS_DIR) / "sounds");
    const ClipPtr beep = AudioClips::get("test_beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->name(), "test_beep");
    EXPECT_EQ(beep->sampleRate(), 44100);
    EXPECT_EQ(beep->channels(), 1);
    // The tolerance is a single sample.
    EXPECT_NEAR(beep->length(), 0.3f, 1.0f / kRate);
    const auto peak = std::max_element(beep->samples().begin(), beep->samples().end(),
                                       [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_NEAR(std::abs(*peak) / 32767.0, 0.89, 0.01);
    // This compares pointers, so a second render with equal samples would still fail.
    EXPECT_EQ(AudioClips::get("test_beep"), beep); // rendered once, then shared
}

TEST(Synth, SameRecipeAndSeedGiveTheSameSamples) {
    const json recipe = {{"seed", 7},
                         {"voices",
                          {{{"wave", "noise"}, {"length", 0.2}, {"filter", {{"type", "bandpass"}, {"cutoff", 900}, {"q", 4}}}},
                           {{"wave", "saw"}, {"frequency", "C3"}, {"frequencyEnd", "C5"}, {"length", 0.2},
                            {"vibrato", {{"rate", 6}, {"depth", 0.5}}}}}}};
    const auto a = render(recipe);
    EXPECT_EQ(a, render(recipe));

    // Only the seed differs from the first recipe, so any change in the samples comes from it.
    json otherSeed = recipe;
    otherSeed["seed"] = 8;
    EXPECT_NE(a, render(otherSeed));
}

TEST(Synth, LoudLayersAreNormalisedBelowClipping) {
    // Twelve square waves at multiples of 110 Hz, each asking for gain 16: added up unchecked they
    // could reach 192 times full scale.
    json voices = json::array();
    for (int i = 0; i < 12; ++i) {
        json v = tone("square", 110.0 * (i + 1), 0.3);
        v["gain"] = 16;
        v["drive"] = 0;
        voices.push_back(v);
    }
    const auto loud = render({{"voices", voices}});
    EXPECT_NEAR(peakOf(loud), 0.89f, 1e-4f);

    // Without normalising the sum must still be held under the same ceiling. Only the upper bound
    // is checked, since nothing scales the result to meet it.
    const auto limited = render({{"voices", voices}, {"normalize", false}});
    EXPECT_LE(peakOf(limited), 0.89f + 1e-4f);

    // Without normalising a quiet sound stays quiet.
    json quietVoice = tone("sine", 440, 0.3);
    quietVoice["gain"] = 0.1;
    const auto quiet = render({{"voices", {quietVoice}}, {"normalize", false}});
    EXPECT_NEAR(peakOf(quiet), 0.1f, 0.01f);

    // A clip with a peak level asked for ends there, and 16-bit conversion never wraps.
    const ClipPtr clip = Synth::render(json{{"voices", voices}, {"peak", 1.0}}, "loud");
    // A sample of +1.0 scaled to 32768 would wrap to -32768, so that value must not appear. ASSERT
    // stops at the first bad sample instead of reporting thousands.
    for (int16_t s : clip->samples()) ASSERT_GT(s, -32768);
}

TEST(Synth, EnvelopeShapesAndLengths) {
    // As the table shows: 0.1 s up to full, 0.1 s down to the held level 0.5, then 0.2 s of
    // release once the gate closes. With gate 1, t 0.15 is halfway from 1 to 0.5, so 0.75; t 1.1
    // is halfway through the release, so 0.25.
    const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float gate, t, level;
    } cases[] = {
        {1.0f, 0.0f, 0.0f},   {1.0f, 0.05f, 0.5f}, {1.0f, 0.1f, 1.0f},  {1.0f, 0.15f, 0.75f},
        {1.0f, 0.5f, 0.5f},   {1.0f, 1.1f, 0.25f}, {1.0f, 1.2f, 0.0f},  {1.0f, 5.0f, 0.0f},
        {0.05f, 0.05f, 0.5f}, // gate closes during the attack: release starts from there
        {0.05f, 0.15f, 0.25f}, {1.0f, -1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gate " << c.gate << " t " << c.t);
        EXPECT_NEAR(envelopeLevel(e, c.gate, c.t), c.level, 1e-4f);
    }

    // A voice sounds from its start through its gate and release, and nowhere else.
    json v = tone("sine", 440, 0.2);
    v["start"] = 0.1;
    v["envelope"] = {{"attack", 0.01}, {"release", 0.1}};
    const Recipe recipe = parseRecipe({{"voices", {v}}}, "env");
    // Start 0.1 plus length 0.2 plus release 0.1 gives 0.4 s.
    EXPECT_NEAR(Synth::clipLength(recipe), 0.4f, 1.0f / kRate);
    const auto s = Synth::renderSamples(recipe);
    EXPECT_EQ(s.size(), static_cast<size_t>(0.4 * kRate));
    // The window ends a few samples before the voice starts at sample 4410, so exact zero can be
    // asked for.
    EXPECT_EQ(peakOf(s, 0.0, 0.0999), 0.0f);
    EXPECT_GT(peakOf(s, 0.15, 0.3), 0.8f);
    EXPECT_GT(peakOf(s, 0.33, 0.36), 0.2f); // still releasing
    // A twentieth of the release is left here, so a linear fade from 0.89 is down to about 0.045.
    EXPECT_LT(peakOf(s, 0.395), 0.05f);
}

TEST(Synth, DurationCutsOrPadsTheClip) {
    json v = tone("sine", 440, 1.0);
    // The duration wins over the voice's own length of 1 s, both when shorter and when longer.
    EXPECT_NEAR(Synth::clipLength(parseRecipe({{"voices", {v}}, {"duration", 0.25}}, "cut")), 0.25f, 1e-4f);
    const auto cut = render({{"voices", {v}}, {"duration", 0.25}});
    EXPECT_LT(std::fabs(cut.back()), 1e-3f); // faded, no click
    EXPECT_NEAR(Synth::clipLength(parseRecipe({{"voices", {v}}, {"duration", 2.0}}, "pad")), 2.0f, 1e-4f);
}

TEST(Synth, PitchFollowsFrequencyNotesAndSweeps) {
    const auto a4 = render({{"voices", {tone("sine", 440, 1.0)}}});
    EXPECT_NEAR(zeroCrossings(a4, 0.1, 0.6), 440, 3);

    json note = tone("triangle", 0, 1.0);
    // A note name takes the place of the number. A5 is 880 Hz, so half a second holds 880
    // crossings.
    note["frequency"] = "A5";
    EXPECT_NEAR(zeroCrossings(render({{"voices", {note}}}), 0.1, 0.6), 880, 4);

    json sweep = tone("sine", 2000, 1.0);
    sweep["frequencyEnd"] = 200;
    const auto down = render({{"voices", {sweep}}});
    // A factor of three leaves room for the shape of the sweep: a linear one would give about 382
    // crossings against 76.
    EXPECT_GT(zeroCrossings(down, 0.0, 0.1), 3 * zeroCrossings(down, 0.85, 0.95));

    float hz = 0;
    EXPECT_TRUE(noteFrequency("A4", hz));
    EXPECT_NEAR(hz, 440.0f, 1e-3f);
    EXPECT_TRUE(noteFrequency("C4", hz));
    // Equal temperament from A4 = 440: C4 is nine semitones down, 440 * 2^(-9/12) = 261.626. C#5
    // is four up and Bb2 is 23 down.
    EXPECT_NEAR(hz, 261.626f, 1e-2f);
    EXPECT_TRUE(noteFrequency("C#5", hz));
    EXPECT_NEAR(hz, 554.365f, 1e-2f);
    EXPECT_TRUE(noteFrequency("Bb2", hz));
    EXPECT_NEAR(hz, 116.541f, 1e-2f);
    // Rejected here are an empty name, letters that are no note, a missing octave and an extra
    // digit.
    for (const char* bad : {"", "H4", "A", "A44", "x", "C#"}) EXPECT_FALSE(noteFrequency(bad, hz)) << bad;
}

TEST(Synth, FiltersShapeTheSpectrum) {
    // Normalising is off because it would bring every tone to the same peak and hide what the
    // filter took away. The window from 0.2 to 0.4 s keeps clear of the start and end of the tone.
    const auto level = [](const char* type, double toneHz) {
        json v = tone("sine", toneHz, 0.5);
        v["filter"] = {{"type", type}, {"cutoff", 1000}, {"q", std::string(type) == "bandpass" ? 8 : 0}};
        return peakOf(render({{"voices", {v}}, {"normalize", false}}), 0.2, 0.4);
    };
    EXPECT_GT(level("lowpass", 100), 3 * level("lowpass", 10000));
    EXPECT_GT(level("highpass", 10000), 3 * level("highpass", 100));
    // The band is centred on the cutoff, so tones on both sides of it must come out much weaker.
    EXPECT_GT(level("bandpass", 1000), 5 * level("bandpass", 5000));
    EXPECT_GT(level("bandpass", 1000), 5 * level("bandpass", 200));
}

TEST(Synth, RepeatsLayOutCopiesInTime) {
    json v = tone("sine", 600, 0.05);
    v["envelope"] = {{"attack", 0.0}, {"release", 0.0}};
    // The count includes the first sound: copies start at 0, 0.2 and 0.4 s with gains 1, 0.5 and
    // 0.25, and the last ends at 0.45 s.
    v["repeat"] = {{"count", 3}, {"interval", 0.2}, {"gainStep", 0.5}};
    // With the default ceiling of 0.89 the first copy could not reach 1.0, so the peak is raised.
    const auto s = render({{"voices", {v}}, {"normalize", false}, {"peak", 1.0}});
    EXPECT_NEAR(s.size() / double(kRate), 0.45, 1e-3);
    EXPECT_NEAR(peakOf(s, 0.0, 0.05), 1.0f, 0.01f);
    EXPECT_EQ(peakOf(s, 0.06, 0.19), 0.0f);
    EXPECT_NEAR(peakOf(s, 0.2, 0.25), 0.5f, 0.01f);
    EXPECT_NEAR(peakOf(s, 0.4, 0.45), 0.25f, 0.01f);
}

TEST(Synth, PatternPlaysStepsAndLoopsSeamlessly) {
    const json recipe = {
        {"loop", true},
        {"pattern",
         {{"bpm", 120},
          {"stepsPerBeat", 4},
          {"instruments",
           {{"kick", {{"wave", "sine"}, {"frequency", 150}, {"frequencyEnd", 50}, {"length", 0.05},
                      {"envelope", {{"release", 0.02}}}}},
            {"pad", {{"wave", "triangle"}, {"envelope", {{"release", 0.3}}}}}}},
          {"tracks",
           {{{"instrument", "kick"}, {"notes", "x . . . | x . . ."}},
            {{"instrument", "pad"}, {"notes", ". . . . . . . C4"}, {"gain", 0.5}}}}}}};
    // The bar sign in the notes takes no time; counted as a step it would make the loop longer
    // than 1 s.
    const Recipe parsed = parseRecipe(recipe, "loop");
    // 8 steps of an eighth of a second.
    EXPECT_NEAR(Synth::clipLength(parsed), 1.0f, 1e-4f);
    const auto s = Synth::renderSamples(parsed);
    EXPECT_GT(peakOf(s, 0.5, 0.55), 0.3f); // second kick
    // The pad on the last step rings on past the end and comes back in at the start, where
    // its 0.3 s release fades out.
    EXPECT_GT(peakOf(s, 0.08, 0.12), 0.05f);
    // The first kick, 0.05 s plus 0.02 s of release, is long over, so what sounds here is the
    // pad's tail.
    EXPECT_GT(peakOf(s, 0.2, 0.25), 0.02f);
    // Between the end of that tail at 0.3 s and the second kick at 0.5 s there must be next to
    // nothing.
    EXPECT_LT(peakOf(s, 0.31, 0.49), 0.001f);

    json once = recipe;
    once["loop"] = false;
    // The pad starts at 0.875 s, holds for 0.125 s and releases for 0.3 s, so it ends at 1.3 s.
    EXPECT_GT(Synth::clipLength(parseRecipe(once, "once")), 1.2f); // tail kept after the pattern
}

TEST(Synth, HeldNotesLastTheirSteps) {
    const json recipe = {{"normalize", false},
                         {"peak", 1.0},
                         {"pattern",
                          {{"bpm", 60},
                           {"stepsPerBeat", 1},
                           {"instruments", {{"lead", {{"wave", "sine"}, {"envelope", {{"attack", 0}, {"release", 0}}}}}}},
                           {"tracks", {{{"instrument", "lead"}, {"notes", "A4 - - . A4"}}}}}}};
    // One step lasts one second. Each dash extends the note before it, so the first A4 fills 0 to
    // 3 s, the dot rests until 4 s and the second A4 ends at 5 s.
    const auto s = render(recipe);
    EXPECT_NEAR(s.size() / double(kRate), 5.0, 1e-3);
    EXPECT_GT(peakOf(s, 2.5, 2.9), 0.9f);
    EXPECT_EQ(peakOf(s, 3.05, 3.95), 0.0f);
    EXPECT_GT(peakOf(s, 4.1, 4.9), 0.9f);
}

TEST(Synth, BadRecipesGiveShortSilenceAndSayWhy) {
    engine::log::LogCapture log;
    const auto silent = render(json::array({1, 2}));
    EXPECT_EQ(silent.size(), static_cast<size_t>(0.01 * kRate));
    EXPECT_EQ(peakOf(silent), 0.0f);
    EXPECT_TRUE(log.contains("not a JSON object"));

    // Cleared so that messages from the first recipe cannot satisfy the checks below.
    log.clear();
    json v = tone("sine", 440, 0.1);
    v["atack"] = 0.1;
    v["gain"] = "loud";
    v["wave"] = "kazoo";
    v["length"] = 1e9;
    const Recipe r = parseRecipe({{"voices", {v, 5}}, {"pattern", {{"tracks", {{{"instrument", "nobody"}}}}}}}, "bad");
    EXPECT_TRUE(log.contains("unknown field \"atack\""));
    EXPECT_TRUE(log.contains("\"gain\" is not a number"));
    EXPECT_TRUE(log.contains("unknown wave \"kazoo\""));
    EXPECT_TRUE(log.contains("out of range"));
    EXPECT_TRUE(log.contains("no instrument \"nobody\""));
    EXPECT_TRUE(log.contains("recipe \"bad\""));
    // The bare 5 in the list still yields a voice. ASSERT guards the indexing that follows.
    ASSERT_EQ(r.voices.size(), 2u);
    // A field of the wrong type falls back to its default, while a number out of range is brought
    // within the limit.
    EXPECT_EQ(r.voices[0].gain, 1.0f);
    EXPECT_LE(r.voices[0].length, kMaxClipSeconds);
    EXPECT_LE(Synth::clipLength(r), kMaxClipSeconds);
}

TEST(AudioClips, MissingAndUnsafeNamesAreRefusedOnce) {
    AudioClips::setRoot(std::filesystem::path(BUMPBALL_ASSETS_DIR) / "sounds");
    engine::log::LogCapture log;
    EXPECT_EQ(AudioClips::get("NoSuchSound"), nullptr);
    EXPECT_EQ(AudioClips::get("NoSuchSound"), nullptr);
    // Asked for twice, reported once.
    EXPECT_EQ(log.count("NoSuchSound"), 1);
    // This path leads back to a sound that exists under the root, so the null comes from the form
    // of the name and not from a missing file.
    EXPECT_EQ(AudioClips::get("../sounds/test_beep"), nullptr);
    EXPECT_EQ(AudioClips::get("/etc/passwd"), nullptr);
    EXPECT_TRUE(log.contains("is not a sound name"));

    AudioClips::add("Made", AudioClip::fromMono("Made", std::vector<float>(100, 0.5f)));
    ASSERT_NE(AudioClips::get("Made"), nullptr);
    EXPECT_EQ(AudioClips::get("Made")->frames(), 100u);
}

TEST(AudioClip, WavFilesRoundTrip) {
    std::filesystem::create_directories(BUMPBALL_TEST_TMP);
    const auto file = std::filesystem::path(BUMPBALL_TEST_TMP) / "roundtrip.wav";
    std::vector<float> wave(4410);
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = 0.8f * std::sin(0.05f * static_cast<float>(i));
    const ClipPtr clip = AudioClip::fromMono("rt", wave);
    {
        // The stream lives only in this block, so the file is flushed and closed before it is
        // loaded.
        const auto bytes = clip->wavBytes();
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const ClipPtr back = AudioClip::load(file, "rt");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->sampleRate(), 44100);
    EXPECT_EQ(back->channels(), 1);
    // The comparison is with the clip's 16-bit samples, not the float wave, so it can be exact.
    EXPECT_EQ(back->samples(), clip->samples());

    engine::log::LogCapture log;
    std::ofstream(std::filesystem::path(BUMPBALL_TEST_TMP) / "broken.wav") << "not a wav";
    EXPECT_EQ(AudioClip::load(std::filesystem::path(BUMPBALL_TEST_TMP) / "broken.wav", "b"), nullptr);
    EXPECT_EQ(AudioClip::load(std::filesystem::path(BUMPBALL_TEST_TMP) / "missing.ogg", "m"), nullptr);
    // One error for the file with bad content and one for the file that does not exist.
    EXPECT_EQ(log.count(engine::log::Level::Error), 2);
}
