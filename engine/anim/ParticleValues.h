#pragma once
// The values an effect author sets on a particle system: ranges drawn once per particle, curves
// and colour gradients over a particle's life, and bursts. Each reads and writes JSON; a bad value
// is reported (naming `context`) and leaves the current value as it was.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace engine {

using Color = glm::vec4;

// Drawn uniformly between min and max. JSON: 1.5 or [1, 2].
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {} // NOLINT: a constant reads naturally as a range
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float at(float t) const { return min + (max - min) * t; }
    friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

// Drawn between two colours. JSON: [r, g, b, a] or [[r, g, b, a], [r, g, b, a]].
struct ColorRange {
    Color min{1.0f};
    Color max{1.0f};

    ColorRange() = default;
    ColorRange(const Color& c) : min(c), max(c) {} // NOLINT
    ColorRange(const Color& a, const Color& b) : min(a), max(b) {}
    Color at(float t) const { return min + (max - min) * t; }
    friend bool operator==(const ColorRange&, const ColorRange&) = default;
};

// A multiplier over normalised life 0..1, linear between keys, held past the ends; no keys reads 1.
// JSON: [[t, value], ...] or a plain number for a constant.
struct FloatCurve {
    std::vector<glm::vec2> keys; // (time, value), sorted by time

    float evaluate(float t) const;
    bool isConstantOne() const { return keys.empty(); }
};

// A colour multiplier over normalised life 0..1; no keys reads white.
// JSON: [[t, r, g, b, a], ...] (a may be left out: 1).
struct ColorGradient {
    struct Key {
        float time = 0.0f;
        Color color{1.0f};
    };
    std::vector<Key> keys; // sorted by time

    Color evaluate(float t) const;
    bool isWhite() const { return keys.empty(); }
};

// A number of particles at once, at `time` seconds into each loop of the system, repeated
// `cycles` times `interval` apart (0 cycles: until the loop ends), each with `probability`.
// JSON: {"time": 0, "count": 10} or {"time": 0, "count": [5, 8], "cycles": 3, "interval": 0.2,
// "probability": 1}.
struct ParticleBurst {
    float time = 0.0f;
    int minCount = 1;
    int maxCount = 1;
    int cycles = 1;
    float interval = 0.01f;
    float probability = 1.0f;
};

nlohmann::json toJson(const FloatRange& range);
nlohmann::json toJson(const ColorRange& range);
nlohmann::json toJson(const FloatCurve& curve);
nlohmann::json toJson(const ColorGradient& gradient);
nlohmann::json toJson(const std::vector<ParticleBurst>& bursts);

bool fromJson(const nlohmann::json& j, FloatRange& out, std::string_view context);
bool fromJson(const nlohmann::json& j, ColorRange& out, std::string_view context);
bool fromJson(const nlohmann::json& j, FloatCurve& out, std::string_view context);
bool fromJson(const nlohmann::json& j, ColorGradient& out, std::string_view context);
bool fromJson(const nlohmann::json& j, std::vector<ParticleBurst>& out, std::string_view context);

// Reads [r, g, b] or [r, g, b, a] with finite numbers.
bool colorFromJson(const nlohmann::json& j, Color& out);

} // namespace engine
