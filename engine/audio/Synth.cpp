/*
 * Turns a parsed recipe into mono samples and wraps them as a clip. Standalone voices and pattern
 * steps are first flattened into one list of notes, which also settles the clip length. The notes
 * are then rendered into one mix and finish() levels it. A deferred clip builds the list twice,
 * for the length it announces and for its samples, so note making must depend on the recipe alone.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/SynthVoice.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::audio {
namespace {

constexpr int kRate = AudioClip::kSampleRate;
constexpr float kEndFadeSeconds = 0.003f;
constexpr float kSilentClipSeconds = 0.01f;

// Standalone voices are shared by pointer into the recipe, so such notes must not outlive it.
// Sequencer notes carry a copy, because their length can differ from the instrument's.
struct Note {
    const Voice* voice;
    Voice patternVoice; // used when voice == nullptr (notes made by the sequencer)
    VoicePlacement at;
    double end = 0.0;

    const Voice& sound() const { return voice ? *voice : patternVoice; }
};

// Unsigned overflow wraps by definition, so equal inputs give equal seeds. A hash of 0 becomes 1,
// so no note gets seed 0.
uint32_t mixSeed(uint32_t seed, uint32_t a, uint32_t b) {
    uint32_t h = seed * 0x9e3779b1u ^ (a + 0x7f4a7c15u) * 0x85ebca77u ^ (b + 0x165667b1u) * 0xc2b2ae3du;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return h == 0 ? 1 : h;
}

// Every copy of a voice's repeat becomes its own note.
void addCopies(const Voice& voice, double start, float pitch, float gain, uint32_t seed, std::vector<Note>& notes,
               const Voice* shared) {
    for (int k = 0; k < std::max(1, voice.repeat.count); ++k) {
        Note note{shared, shared ? Voice{} : voice, {}, 0.0};
        note.at.startSeconds = start + static_cast<double>(k) * voice.repeat.interval;
        // pitchStep counts semitones and gainStep is a factor: 12 and 0.5 give the third copy (k =
        // 2) four times the pitch and a quarter of the gain.
        note.at.pitchFactor = pitch * std::pow(2.0f, static_cast<float>(k) * voice.repeat.pitchStep / 12.0f);
        note.at.gain = gain * std::pow(voice.repeat.gainStep, static_cast<float>(k));
        // The place in the list feeds the seed, so inserting a voice also changes the seeds of the
        // notes after it.
        note.at.seed = mixSeed(seed, static_cast<uint32_t>(notes.size()), static_cast<uint32_t>(k));
        note.end = note.at.startSeconds + voice.length + voice.envelope.release;
        notes.push_back(std::move(note));
    }
}

std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        if (token != "|") out.push_back(token); // bar lines are for the reader
    }
    return out;
}

int patternSteps(const Pattern& pattern) {
    if (pattern.steps > 0) return pattern.steps;
    size_t longest = 0;
    for (const auto& track : pattern.tracks) longest = std::max(longest, tokens(track.notes).size());
    return static_cast<int>(std::min<size_t>(longest, kMaxPatternSteps));
}

double patternSeconds(const Pattern& pattern) {
    return static_cast<double>(patternSteps(pattern)) * pattern.stepSeconds() * pattern.repeats;
}

// Sequencer: a token per step. "C4" plays a note, "x" plays the instrument's own pitch, "-"
// holds the previous note one more step, "." is a rest.
void addPatternNotes(const Recipe& recipe, std::vector<Note>& notes) {
    const Pattern& p = recipe.pattern;
    const int steps = patternSteps(p);
    const double step = p.stepSeconds();
    for (size_t t = 0; t < p.tracks.size(); ++t) {
        const Track& track = p.tracks[t];
        // at() throws for an unknown name; parseRecipe() drops such tracks, and a recipe built in
        // code must keep the same rule.
        const Voice& instrument = p.instruments.at(track.instrument);
        const auto cells = tokens(track.notes);
        const int used = std::min(steps, static_cast<int>(cells.size()));
        for (int s = 0; s < used; ++s) {
            const std::string& cell = cells[static_cast<size_t>(s)];
            // A hold seen here was already counted by the note before it, or has no note to
            // prolong.
            if (cell == "." || cell == "-") continue;
            float hertz = instrument.frequency;
            if (cell != "x" && cell != "X" && !noteFrequency(cell, hertz)) {
                log::warning("synth: recipe \"" + recipe.name + "\": track " + std::to_string(t) + " step " +
                             std::to_string(s) + ": \"" + cell + "\" is not a note; rest");
                continue;
            }
            // With 0.125 s steps and a gate of 0.8, "C4 - -" is held for 3 steps and lasts 0.3 s
            // before its release. Holding stops at the last used cell and does not carry into the
            // next repeat.
            int held = 1;
            while (s + held < used && cells[static_cast<size_t>(s + held)] == "-") ++held;

            Voice v = instrument;
            if (!instrument.hasLength) v.length = static_cast<float>(held * step) * instrument.gate;
            // Relative to the instrument's own frequency: A4 on a 220 Hz instrument gives 440 /
            // 220 = 2, and a transpose of 12 makes it 4.
            const float pitch = hertz / instrument.frequency * std::pow(2.0f, track.transpose / 12.0f);
            for (int r = 0; r < p.repeats; ++r) {
                const double start = (static_cast<double>(r) * steps + s) * step;
                addCopies(v, start, pitch, track.gain, mixSeed(recipe.seed, 1000 + static_cast<uint32_t>(t),
                                                               static_cast<uint32_t>(r * steps + s)),
                          notes, nullptr);
            }
        }
    }
}

std::vector<Note> allNotes(const Recipe& recipe) {
    std::vector<Note> notes;
    for (size_t i = 0; i < recipe.voices.size(); ++i) {
        const Voice& v = recipe.voices[i];
        addCopies(v, v.start, 1.0f, 1.0f, mixSeed(recipe.seed, static_cast<uint32_t>(i), 0), notes, &v);
    }
    if (recipe.hasPattern) addPatternNotes(recipe, notes);
    return notes;
}

double lengthOf(const Recipe& recipe, const std::vector<Note>& notes) {
    double length = 0.0;
    if (recipe.duration > 0.0f) {
        length = recipe.duration;
    } else if (recipe.hasPattern && recipe.loop) {
        // A looped pattern ends exactly on its last step, leaving release tails out of the length,
        // so the next pass starts in time.
        length = patternSeconds(recipe.pattern);
    } else {
        for (const auto& note : notes) length = std::max(length, note.end);
        // Counts rests at the end of the pattern, which make no notes.
        if (recipe.hasPattern) length = std::max(length, patternSeconds(recipe.pattern));
    }
    return std::clamp<double>(length, kSilentClipSeconds, kMaxClipSeconds);
}

void finish(const Recipe& recipe, std::vector<float>& mix) {
    float peak = 0.0f;
    for (float& s : mix) {
        s *= recipe.gain;
        peak = std::max(peak, std::fabs(s));
    }
    // With normalize off the mix is only turned down: at a recipe peak of 0.8, a loudest sample of
    // 1.6 is halved and one of 0.4 stays. A silent mix is skipped, as its peak of 0 cannot be
    // divided by.
    if (peak > 0.0f && (recipe.normalize || peak > recipe.peak)) {
        const float scale = recipe.peak / peak;
        for (float& s : mix) s *= scale;
    }
    if (!recipe.loop) {
        // A voice cut off by "duration" would end in a click.
        const auto fade = std::min(mix.size(), static_cast<size_t>(kEndFadeSeconds * kRate));
        for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

} // namespace

namespace {
size_t sampleCount(const Recipe& recipe, const std::vector<Note>& notes) {
    return static_cast<size_t>(std::llround(lengthOf(recipe, notes) * kRate));
}
} // namespace

float Synth::clipLength(const Recipe& recipe) {
    return static_cast<float>(sampleCount(recipe, allNotes(recipe))) / static_cast<float>(kRate);
}

std::vector<float> Synth::renderSamples(const Recipe& recipe) {
    const auto notes = allNotes(recipe);
    std::vector<float> mix(sampleCount(recipe, notes), 0.0f);
    for (const auto& note : notes) {
        VoicePlacement at = note.at;
        at.wrap = recipe.loop;
        renderVoice(note.sound(), at, mix, kRate);
    }
    finish(recipe, mix);
    return mix;
}

ClipPtr Synth::render(const Recipe& recipe) { return AudioClip::fromMono(recipe.name, renderSamples(recipe), kRate); }

ClipPtr Synth::render(const nlohmann::json& recipe, std::string name) { return render(parseRecipe(recipe, name)); }

ClipPtr Synth::renderLater(Recipe recipe) {
    // The length and name are taken before the recipe moves into the lambda; read among the call's
    // arguments, it could already be emptied.
    const size_t frames = sampleCount(recipe, allNotes(recipe));
    std::string name = recipe.name;
    return std::make_shared<AudioClip>(std::move(name), kRate, 1, frames,
                                       [recipe = std::move(recipe)] { return AudioClip::toPcm16(renderSamples(recipe)); });
}

ClipPtr Synth::renderFile(const std::filesystem::path& file, std::string name) {
    std::ifstream in(file);
    if (!in) {
        log::error("synth: cannot open recipe " + file.string());
        return nullptr;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (json.is_discarded()) {
        log::error("synth: recipe " + file.string() + " is not valid JSON");
        return nullptr;
    }
    return renderLater(parseRecipe(json, name));
}

} // namespace engine::audio
