#pragma once
// A sound recipe read from JSON (format: assets/sounds/README.md). Parsing never fails: bad or
// missing values fall back to defaults with a warning naming the recipe and the field.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine::audio {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class Sweep { Exponential, Linear };
enum class FilterType { None, LowPass, HighPass, BandPass };

struct Envelope {
    float attack = 0.002f; // seconds
    float decay = 0.0f;    // seconds
    float sustain = 1.0f;  // level 0..1 held until the gate closes
    float release = 0.02f; // seconds after the gate closes
};

struct Vibrato {
    float rate = 0.0f;  // Hz
    float depth = 0.0f; // semitones either side
    float delay = 0.0f; // seconds before it starts
};

struct Filter {
    FilterType type = FilterType::None;
    float cutoff = 1000.0f;    // Hz
    float cutoffEnd = -1.0f;   // Hz at the end of the sweep; < 0 keeps cutoff
    float q = 0.0f;            // resonance; 0 = gentle one-pole (low/high-pass only)
};

struct Repeat {
    int count = 1;
    float interval = 0.1f;  // seconds between copies
    float pitchStep = 0.0f; // semitones added per copy
    float gainStep = 1.0f;  // gain factor per copy
};

struct Voice {
    Wave wave = Wave::Sine;
    float start = 0.0f;        // seconds from the start of the clip
    float length = 0.2f;       // gate time in seconds; the release follows it
    float frequency = 440.0f;  // Hz
    float frequencyEnd = -1.0f; // Hz at the end of the sweep; < 0: no sweep
    Sweep sweep = Sweep::Exponential;
    float sweepTime = -1.0f;   // seconds; < 0: the gate time
    float detune = 0.0f;       // cents
    float duty = 0.5f;         // square waves: fraction of the cycle that is high
    float gain = 1.0f;
    float drive = 0.0f;        // soft saturation, 0 = clean
    float gate = 1.0f;         // pattern notes: fraction of the note's steps the gate stays open
    bool hasLength = false;    // pattern notes: the instrument gave its own length (drums)
    Envelope envelope;
    Vibrato vibrato;
    Filter filter;
    Repeat repeat;

    float end() const; // start + every repeat + release
};

struct Track {
    std::string instrument;
    std::string notes; // "C4 - E4 . x ..."
    float gain = 1.0f;
    float transpose = 0.0f; // semitones
};

struct Pattern {
    float bpm = 120.0f;
    int stepsPerBeat = 4;
    int steps = 0;   // loop length in steps; 0 = the longest track
    int repeats = 1; // times the pattern plays in the clip
    std::map<std::string, Voice> instruments;
    std::vector<Track> tracks;

    float stepSeconds() const { return 60.0f / bpm / static_cast<float>(stepsPerBeat); }
};

struct Recipe {
    std::string name;
    uint32_t seed = 1;
    float gain = 1.0f;
    float peak = 0.89f;      // peak level after normalising (about -1 dBFS)
    bool normalize = true;   // false: keep the level, only pull it down if it would clip
    float duration = -1.0f;  // seconds; < 0: until the last voice (or the pattern) ends
    bool loop = false;       // tails that run past the end come back in at the start
    std::vector<Voice> voices;
    bool hasPattern = false;
    Pattern pattern;
};

// Limits that keep a broken recipe from eating the machine.
inline constexpr float kMaxClipSeconds = 120.0f;
inline constexpr int kMaxRepeats = 256;
inline constexpr int kMaxPatternSteps = 4096;

Recipe parseRecipe(const nlohmann::json& json, const std::string& name);

// "A4" = 440 Hz, "C#5", "Bb2"; false if the text is not a note.
bool noteFrequency(const std::string& note, float& hertz);

} // namespace engine::audio
