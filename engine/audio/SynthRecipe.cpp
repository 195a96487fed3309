/*
 * Reads recipe JSON into a Recipe and forgives mistakes instead of failing: a bad field usually
 * costs a warning and falls back to a default or the nearest allowed value. parseRecipe() takes
 * the top-level fields through one Reader, which works down into the voices and then the pattern,
 * where instruments are read as voices before the tracks that name them. The synthesiser relies on
 * some of the limits applied here, so loosening one means checking the code that uses the value.
 * noteFrequency() serves both the frequency fields here and the sequencer's cells.
 */
#include "engine/audio/SynthRecipe.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine::audio {

float Voice::end() const {
    const int copies = std::max(1, repeat.count);
    // The first copy waits for no interval, hence copies - 1: start 0.1, three copies 0.2 apart,
    // length 0.3 and release 0.1 end at 0.1 + 0.4 + 0.3 + 0.1 = 0.9 s.
    return start + static_cast<float>(copies - 1) * repeat.interval + length + envelope.release;
}

// Accepts a letter in either case, an optional # or b, an optional minus and exactly one digit.
// hertz is written only on success, so callers can load it with their fallback first.
bool noteFrequency(const std::string& note, float& hertz) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (note.size() < 2) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return false;
    // Semitones above the C of the same octave, since octave numbers turn over at C: A4 lies 9
    // above C4, not below it.
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= note.size()) return false;
    int octave = 0;
    bool negative = false;
    if (note[i] == '-') {
        negative = true;
        ++i;
    }
    // The digit must be the last character, so "C10" and "C4x" are refused; the size test also
    // catches a minus with nothing after it.
    if (i + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) return false;
    octave = (note[i] - '0') * (negative ? -1 : 1);
    // MIDI numbering, where C4 is 12 * 5 + 0 = 60 and A4 is 69, the 440 Hz reference. Accidentals
    // may cross the octave: Cb4 gives 59, which is B3.
    const int midi = 12 * (octave + 1) + semitone;
    hertz = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
    return true;
}

namespace {

using nlohmann::json;

// Reads fields of one recipe and says what it did not understand.
class Reader {
public:
    explicit Reader(const std::string& recipe) : m_recipe(recipe) {}

    void warn(const std::string& where, const std::string& what) const {
        log::warning("synth: recipe \"" + m_recipe + "\": " + where + ": " + what);
    }

    // Only warns, so a misspelt field shows in the log while the rest is still read. key() works
    // on objects alone; the callers check that first.
    void checkKeys(const json& object, const std::string& where, std::initializer_list<const char*> known) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string& key = it.key();
            const bool ok = std::any_of(known.begin(), known.end(), [&key](const char* k) { return key == k; });
            if (!ok) warn(where, "unknown field \"" + key + "\" ignored");
        }
    }

    float number(const json& object, const char* key, float fallback, float lo, float hi,
                 const std::string& where) const {
        const auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number()) {
            warn(where, std::string("\"") + key + "\" is not a number; using " + std::to_string(fallback));
            return fallback;
        }
        const double value = it->get<double>();
        // NaN compares false with both limits and would pass through the clamp; JSON text cannot
        // hold it, but a json built in code can.
        if (!std::isfinite(value)) return fallback;
        if (value < lo || value > hi) {
            warn(where, std::string("\"") + key + "\" out of range, clamped");
        }
        // Clamped as a double and narrowed afterwards, so a value such as 1e300 never overflows
        // the float.
        return static_cast<float>(std::clamp(value, static_cast<double>(lo), static_cast<double>(hi)));
    }

    // A frequency as a number of hertz or a note name.
    float frequency(const json& object, const char* key, float fallback, const std::string& where) const {
        const auto it = object.find(key);
        if (it != object.end() && it->is_string()) {
            float hz = fallback;
            // Unlike plain numbers, note names are clamped without a warning: "C-5" is about 0.5
            // Hz and becomes 1.
            if (noteFrequency(it->get<std::string>(), hz)) return std::clamp(hz, 1.0f, 20000.0f);
            warn(where, std::string("\"") + key + "\" is not a note name");
            return fallback;
        }
        return number(object, key, fallback, 1.0f, 20000.0f, where);
    }

    bool flag(const json& object, const char* key, bool fallback, const std::string& where) const {
        const auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_boolean()) {
            warn(where, std::string("\"") + key + "\" is not true or false");
            return fallback;
        }
        return it->get<bool>();
    }

    std::string text(const json& object, const char* key, const std::string& fallback, const std::string& where) const {
        const auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_string()) {
            warn(where, std::string("\"") + key + "\" is not a string");
            return fallback;
        }
        return it->get<std::string>();
    }

    const json* object(const json& parent, const char* key, const std::string& where) const {
        const auto it = parent.find(key);
        if (it == parent.end()) return nullptr;
        if (!it->is_object()) {
            warn(where, std::string("\"") + key + "\" is not an object; ignored");
            return nullptr;
        }
        return &*it;
    }

    // Starts from base and overwrites what j has, so an absent field keeps the base's value.
    Voice voice(const json& j, const std::string& where, const Voice& base) const {
        Voice v = base;
        if (!j.is_object()) {
            warn(where, "a voice must be an object; skipped");
            // Gain 0 mutes the voice but keeps its place: later voices keep their index, which
            // feeds their seeds, and tracks can still find an instrument of that name.
            v.gain = 0.0f;
            return v;
        }
        checkKeys(j, where, {"wave", "start", "length", "frequency", "frequencyEnd", "sweep", "sweepTime",
                             "detune", "duty", "gain", "drive", "gate", "envelope", "vibrato", "filter",
                             "repeat", "comment"});
        const std::string wave = text(j, "wave", "", where);
        if (wave == "sine") v.wave = Wave::Sine;
        else if (wave == "square") v.wave = Wave::Square;
        else if (wave == "saw") v.wave = Wave::Saw;
        else if (wave == "triangle") v.wave = Wave::Triangle;
        else if (wave == "noise") v.wave = Wave::Noise;
        else if (!wave.empty()) warn(where, "unknown wave \"" + wave + "\"; using sine");

        v.start = number(j, "start", v.start, 0.0f, kMaxClipSeconds, where);
        v.length = number(j, "length", v.length, 0.0f, kMaxClipSeconds, where);
        // For an instrument this decides who sets the note length: once given, the sequencer keeps
        // it and no longer derives it from held steps and gate.
        v.hasLength = v.hasLength || j.contains("length");
        v.frequency = frequency(j, "frequency", v.frequency, where);
        // Read after frequency, because the value just set is the fallback: an end of the wrong
        // type equals the start, leaving nothing to sweep.
        v.frequencyEnd = j.contains("frequencyEnd") ? frequency(j, "frequencyEnd", v.frequency, where) : v.frequencyEnd;
        const std::string sweep = text(j, "sweep", "", where);
        if (sweep == "linear") v.sweep = Sweep::Linear;
        else if (sweep == "exp") v.sweep = Sweep::Exponential;
        else if (!sweep.empty()) warn(where, "sweep is \"exp\" or \"linear\"");
        v.sweepTime = number(j, "sweepTime", v.sweepTime, 0.0f, kMaxClipSeconds, where);
        v.detune = number(j, "detune", v.detune, -2400.0f, 2400.0f, where);
        v.duty = number(j, "duty", v.duty, 0.01f, 0.99f, where);
        v.gain = number(j, "gain", v.gain, 0.0f, 16.0f, where);
        v.drive = number(j, "drive", v.drive, 0.0f, 50.0f, where);
        v.gate = number(j, "gate", v.gate, 0.01f, 1.0f, where);

        if (const json* e = object(j, "envelope", where)) {
            // The longer path makes warnings point at the spot, such as "voice 2.envelope".
            const std::string w = where + ".envelope";
            checkKeys(*e, w, {"attack", "decay", "sustain", "release"});
            v.envelope.attack = number(*e, "attack", v.envelope.attack, 0.0f, kMaxClipSeconds, w);
            v.envelope.decay = number(*e, "decay", v.envelope.decay, 0.0f, kMaxClipSeconds, w);
            v.envelope.sustain = number(*e, "sustain", v.envelope.sustain, 0.0f, 1.0f, w);
            v.envelope.release = number(*e, "release", v.envelope.release, 0.0f, kMaxClipSeconds, w);
        }
        if (const json* vib = object(j, "vibrato", where)) {
            const std::string w = where + ".vibrato";
            checkKeys(*vib, w, {"rate", "depth", "delay"});
            v.vibrato.rate = number(*vib, "rate", v.vibrato.rate, 0.0f, 100.0f, w);
            v.vibrato.depth = number(*vib, "depth", v.vibrato.depth, 0.0f, 24.0f, w);
            v.vibrato.delay = number(*vib, "delay", v.vibrato.delay, 0.0f, kMaxClipSeconds, w);
        }
        if (const json* f = object(j, "filter", where)) {
            const std::string w = where + ".filter";
            checkKeys(*f, w, {"type", "cutoff", "cutoffEnd", "q"});
            const std::string type = text(*f, "type", "", w);
            if (type == "lowpass") v.filter.type = FilterType::LowPass;
            else if (type == "highpass") v.filter.type = FilterType::HighPass;
            else if (type == "bandpass") v.filter.type = FilterType::BandPass;
            else warn(w, "type is \"lowpass\", \"highpass\" or \"bandpass\"; no filter");
            v.filter.cutoff = frequency(*f, "cutoff", v.filter.cutoff, w);
            if (f->contains("cutoffEnd")) v.filter.cutoffEnd = frequency(*f, "cutoffEnd", v.filter.cutoff, w);
            v.filter.q = number(*f, "q", v.filter.q, 0.0f, 40.0f, w);
        }
        if (const json* r = object(j, "repeat", where)) {
            const std::string w = where + ".repeat";
            checkKeys(*r, w, {"count", "interval", "pitchStep", "gainStep"});
            // Whole numbers come through number() as floats and are cut, so 2.9 becomes 2. The
            // limits bound how many notes addCopies() makes from one voice.
            v.repeat.count = static_cast<int>(number(*r, "count", static_cast<float>(v.repeat.count), 1.0f,
                                                     static_cast<float>(kMaxRepeats), w));
            v.repeat.interval = number(*r, "interval", v.repeat.interval, 0.0f, kMaxClipSeconds, w);
            v.repeat.pitchStep = number(*r, "pitchStep", v.repeat.pitchStep, -48.0f, 48.0f, w);
            v.repeat.gainStep = number(*r, "gainStep", v.repeat.gainStep, 0.0f, 4.0f, w);
        }
        return v;
    }

    Pattern pattern(const json& j) const {
        Pattern p;
        const std::string where = "pattern";
        checkKeys(j, where, {"bpm", "stepsPerBeat", "steps", "repeats", "instruments", "tracks", "comment"});
        p.bpm = number(j, "bpm", p.bpm, 20.0f, 400.0f, where);
        p.stepsPerBeat = static_cast<int>(number(j, "stepsPerBeat", 4.0f, 1.0f, 16.0f, where));
        // 0 stands for not set: patternSteps() then takes the longest track's token count.
        p.steps = static_cast<int>(number(j, "steps", 0.0f, 0.0f, static_cast<float>(kMaxPatternSteps), where));
        p.repeats = static_cast<int>(number(j, "repeats", 1.0f, 1.0f, 64.0f, where));
        // Must come before the tracks, which are checked against these names.
        if (const json* instruments = object(j, "instruments", where)) {
            for (const auto& [name, body] : instruments->items()) {
                p.instruments[name] = voice(body, "instrument \"" + name + "\"", Voice{});
            }
        }
        const auto tracks = j.find("tracks");
        if (tracks != j.end() && tracks->is_array()) {
            for (size_t i = 0; i < tracks->size(); ++i) {
                const json& t = (*tracks)[i];
                const std::string w = "track " + std::to_string(i);
                if (!t.is_object()) {
                    warn(w, "a track must be an object; skipped");
                    continue;
                }
                checkKeys(t, w, {"instrument", "notes", "gain", "transpose", "comment"});
                Track track;
                track.instrument = text(t, "instrument", "", w);
                track.notes = text(t, "notes", "", w);
                track.gain = number(t, "gain", 1.0f, 0.0f, 16.0f, w);
                track.transpose = number(t, "transpose", 0.0f, -48.0f, 48.0f, w);
                // Keeps the rule that each track in the pattern names a known instrument;
                // addPatternNotes() looks it up with at(), which would throw otherwise.
                if (!p.instruments.contains(track.instrument)) {
                    warn(w, "no instrument \"" + track.instrument + "\"; skipped");
                    continue;
                }
                p.tracks.push_back(std::move(track));
            }
        } else if (tracks != j.end()) {
            warn(where, "\"tracks\" must be a list");
        }
        return p;
    }

private:
    const std::string& m_recipe;
};

} // namespace

// Has no failure result: input that is not an object gives a recipe with just its name and the
// defaults, so callers have nothing to check.
Recipe parseRecipe(const nlohmann::json& j, const std::string& name) {
    Recipe recipe;
    recipe.name = name;
    // The Reader keeps a reference to recipe.name, so the name must be set first and left alone
    // while reading.
    const Reader read(recipe.name);
    if (!j.is_object()) {
        read.warn("recipe", "not a JSON object; the sound is silent");
        return recipe;
    }
    const std::string where = "recipe";
    read.checkKeys(j, where, {"name", "sampleRate", "seed", "gain", "peak", "normalize", "duration", "loop",
                                 "voices", "pattern", "comment"});
    if (j.contains("sampleRate") && j["sampleRate"] != 44100) {
        read.warn(where, "only 44100 Hz is rendered; sampleRate ignored");
    }
    // Goes through a float, which holds whole numbers exactly up to 2^24 = 16777216; past that,
    // neighbouring seeds would merge into one.
    recipe.seed = static_cast<uint32_t>(read.number(j, "seed", 1.0f, 0.0f, 16777216.0f, where));
    recipe.gain = read.number(j, "gain", 1.0f, 0.0f, 16.0f, where);
    // The lower limit is above 0, so finish() cannot scale a mix away to silence.
    recipe.peak = read.number(j, "peak", 0.89f, 0.01f, 1.0f, where);
    recipe.normalize = read.flag(j, "normalize", true, where);
    // -1 stands for not set. lengthOf() only uses a duration above 0, so 0 also means working the
    // length out from the notes or the pattern.
    recipe.duration = read.number(j, "duration", -1.0f, -1.0f, kMaxClipSeconds, where);
    recipe.loop = read.flag(j, "loop", false, where);
    const auto voices = j.find("voices");
    if (voices != j.end()) {
        if (voices->is_array()) {
            for (size_t i = 0; i < voices->size(); ++i) {
                recipe.voices.push_back(read.voice((*voices)[i], "voice " + std::to_string(i), Voice{}));
            }
        } else {
            read.warn(where, "\"voices\" must be a list");
        }
    }
    if (const json* pattern = read.object(j, "pattern", where)) {
        // Set even if no track survives, so the pattern's steps can still decide the clip length.
        recipe.hasPattern = true;
        recipe.pattern = read.pattern(*pattern);
    }
    if (recipe.voices.empty() && !recipe.hasPattern) read.warn(where, "no voices and no pattern; the sound is silent");
    return recipe;
}

} // namespace engine::audio
