/*
 * Turns particle settings into JSON and back, and evaluates the two keyed types at a point in a
 * particle's life. The readers gather what they parse in local values and assign the result only
 * once the whole input has passed, so a failed read leaves the caller's value alone. Curve and
 * gradient readers also sort their keys by time, which the binary search in both evaluate methods
 * depends on. The writers shorten ranges whose ends are equal, and the readers accept that short
 * form as well as the pair.
 */
#include "engine/anim/ParticleValues.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Booleans, strings and null are not numbers here and fail. On failure out keeps its value, so
// callers can preset a default and ignore the untouched variable.
bool finiteNumber(const nlohmann::json& j, float& out) {
    if (!j.is_number()) {
        return false;
    }
    const double v = j.get<double>();
    if (!std::isfinite(v)) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

void complain(std::string_view context, std::string_view what) {
    log::error(std::string(context) + ": " + std::string(what));
}

nlohmann::json colorJson(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

} // namespace

// Fails silently, because the ColorRange reader uses a failure here to go on and try the
// two-colour form; reporting is left to callers.
bool colorFromJson(const nlohmann::json& j, Color& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) {
        return false;
    }
    // Starting from white gives a three-number colour its alpha: [0.2, 0.4, 0.6] becomes (0.2,
    // 0.4, 0.6, 1). Filling a copy keeps out whole if a later component is bad.
    Color c{1.0f};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!finiteNumber(j[i], c[static_cast<int>(i)])) {
            return false;
        }
    }
    out = c;
    return true;
}

float FloatCurve::evaluate(float t) const {
    if (keys.empty()) {
        return 1.0f;
    }
    // These two exits leave only times strictly between the first and last key, so the search
    // below finds a later key that also has a key before it.
    if (t <= keys.front().x) {
        return keys.front().y;
    }
    if (t >= keys.back().x) {
        return keys.back().y;
    }
    // Finds the first key later than t, so a key exactly at t becomes the left end. With keys (0,
    // 1), (0.5, 3), (0.5, 5), (1, 5), a t of 0.5 gives 5 while a t just below it gives nearly 3:
    // two keys at one time make a step.
    const auto upper = std::upper_bound(keys.begin(), keys.end(), t,
                                        [](float value, const glm::vec2& key) { return value < key.x; });
    const glm::vec2& b = *upper;
    const glm::vec2& a = *(upper - 1);
    const float span = b.x - a.x;
    // Dividing needs a positive span; sorted keys give one, since a.x <= t < b.x. Keys (0, 1) and
    // (1, 3) at t 0.25 give f 0.25 and the value 1.5.
    const float f = span > 0.0f ? (t - a.x) / span : 1.0f;
    return a.y + (b.y - a.y) * f;
}

Color ColorGradient::evaluate(float t) const {
    if (keys.empty()) {
        return Color{1.0f};
    }
    if (t <= keys.front().time) {
        return keys.front().color;
    }
    if (t >= keys.back().time) {
        return keys.back().color;
    }
    // Same search as in FloatCurve::evaluate, with the same need for sorted keys; the blend below
    // covers alpha along with the colour.
    const auto upper = std::upper_bound(keys.begin(), keys.end(), t,
                                        [](float value, const Key& key) { return value < key.time; });
    const Key& b = *upper;
    const Key& a = *(upper - 1);
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    return a.color + (b.color - a.color) * f;
}

nlohmann::json toJson(const FloatRange& range) {
    if (range.min == range.max) {
        return range.min;
    }
    return nlohmann::json::array({range.min, range.max});
}

nlohmann::json toJson(const ColorRange& range) {
    // The two forms stay distinguishable on reading: a single colour is an array of four numbers,
    // a range an array of two arrays.
    if (range.min == range.max) {
        return colorJson(range.min);
    }
    return nlohmann::json::array({colorJson(range.min), colorJson(range.max)});
}

nlohmann::json toJson(const FloatCurve& curve) {
    nlohmann::json keys = nlohmann::json::array();
    for (const glm::vec2& k : curve.keys) {
        keys.push_back(nlohmann::json::array({k.x, k.y}));
    }
    return keys;
}

nlohmann::json toJson(const ColorGradient& gradient) {
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& k : gradient.keys) {
        // Time and colour are flattened into five numbers, with alpha written even when it is 1.
        keys.push_back(nlohmann::json::array({k.time, k.color.r, k.color.g, k.color.b, k.color.a}));
    }
    return keys;
}

nlohmann::json toJson(const std::vector<ParticleBurst>& bursts) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& b : bursts) {
        // Both branches must have the same type, hence the explicit json around the single number.
        // A fixed count of 10 is written as 10, a varying one as [5, 8].
        nlohmann::json count = b.minCount == b.maxCount ? nlohmann::json(b.minCount)
                                                        : nlohmann::json::array({b.minCount, b.maxCount});
        list.push_back({{"time", b.time},
                        {"count", count},
                        {"cycles", b.cycles},
                        {"interval", b.interval},
                        {"probability", b.probability}});
    }
    return list;
}

bool fromJson(const nlohmann::json& j, FloatRange& out, std::string_view context) {
    float a = 0.0f;
    float b = 0.0f;
    if (finiteNumber(j, a)) {
        out = FloatRange(a);
        return true;
    }
    if (j.is_array() && j.size() == 2 && finiteNumber(j[0], a) && finiteNumber(j[1], b)) {
        // The ends may come in either order: [5, 2] reads as 2 to 5, so min never exceeds max
        // after a read.
        out = FloatRange(std::min(a, b), std::max(a, b));
        return true;
    }
    complain(context, "expected a number or [min, max], got " + j.dump());
    return false;
}

bool fromJson(const nlohmann::json& j, ColorRange& out, std::string_view context) {
    Color a{1.0f};
    Color b{1.0f};
    // No input fits both forms, since a single colour has three or four entries and a range has
    // two. Unlike a float range, the two colours keep their written order.
    if (colorFromJson(j, a)) {
        out = ColorRange(a);
        return true;
    }
    if (j.is_array() && j.size() == 2 && colorFromJson(j[0], a) && colorFromJson(j[1], b)) {
        out = ColorRange(a, b);
        return true;
    }
    complain(context, "expected [r, g, b, a] or two of them, got " + j.dump());
    return false;
}

bool fromJson(const nlohmann::json& j, FloatCurve& out, std::string_view context) {
    float constant = 0.0f;
    if (finiteNumber(j, constant)) {
        // One key is enough for a constant, as evaluate holds the first and last key's value
        // outside their times. An empty list, by contrast, is accepted below and leaves no keys,
        // which evaluates to 1.
        out.keys = {glm::vec2(0.0f, constant)};
        return true;
    }
    if (!j.is_array()) {
        complain(context, "expected [[t, value], ...], got " + j.dump());
        return false;
    }
    FloatCurve curve;
    for (const auto& key : j) {
        glm::vec2 k{0.0f};
        if (!key.is_array() || key.size() != 2 || !finiteNumber(key[0], k.x) || !finiteNumber(key[1], k.y)) {
            complain(context, "bad curve key " + key.dump() + " (expected [t, value])");
            return false;
        }
        curve.keys.push_back(k);
    }
    // The stable sort keeps keys of equal time in their written order, which decides the value on
    // each side of a step.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
    out = std::move(curve);
    return true;
}

bool fromJson(const nlohmann::json& j, ColorGradient& out, std::string_view context) {
    if (!j.is_array()) {
        complain(context, "expected [[t, r, g, b, a], ...], got " + j.dump());
        return false;
    }
    ColorGradient gradient;
    for (const auto& key : j) {
        ColorGradient::Key k;
        const bool shapeOk = key.is_array() && (key.size() == 4 || key.size() == 5);
        // The shape test must come first: the iterator arithmetic needs an array with at least one
        // entry. The entries after the time are copied into a new array and read as a colour, so
        // [0.5, 1, 0, 0] is opaque red at 0.5.
        if (!shapeOk || !finiteNumber(key[0], k.time) ||
            !colorFromJson(nlohmann::json(key.begin() + 1, key.end()), k.color)) {
            complain(context, "bad gradient key " + key.dump() + " (expected [t, r, g, b, a])");
            return false;
        }
        gradient.keys.push_back(k);
    }
    std::stable_sort(gradient.keys.begin(), gradient.keys.end(),
                     [](const ColorGradient::Key& a, const ColorGradient::Key& b) { return a.time < b.time; });
    out = std::move(gradient);
    return true;
}

namespace {

// Fills b only after every field has been read. Each field is looked up after contains, because
// indexing a const object needs the key to exist; absent ones take the same defaults as
// ParticleBurst.
bool burstFromJson(const nlohmann::json& j, ParticleBurst& b, std::string_view context) {
    if (!j.is_object()) {
        complain(context, "a burst is an object like {\"time\": 0, \"count\": 10}, got " + j.dump());
        return false;
    }
    FloatRange count(1.0f);
    // Reading the count as a FloatRange allows both a number and a pair. That reader has already
    // reported a failure, so no second message is added.
    if (j.contains("count") && !fromJson(j["count"], count, context)) {
        return false;
    }
    float time = 0.0f;
    float interval = 0.01f;
    float probability = 1.0f;
    float cycles = 1.0f;
    if ((j.contains("time") && !finiteNumber(j["time"], time)) ||
        (j.contains("interval") && !finiteNumber(j["interval"], interval)) ||
        (j.contains("probability") && !finiteNumber(j["probability"], probability)) ||
        (j.contains("cycles") && !finiteNumber(j["cycles"], cycles))) {
        complain(context, "burst fields must be numbers: " + j.dump());
        return false;
    }
    b.time = std::max(0.0f, time);
    // Counts round to the nearest whole number, halves away from zero, and stop at zero: [-3, 4.4]
    // becomes 0 to 4. The second line keeps maxCount from falling below minCount.
    b.minCount = std::max(0, static_cast<int>(std::lround(count.min)));
    b.maxCount = std::max(b.minCount, static_cast<int>(std::lround(count.max)));
    // A negative cycle count ends up as 0, which stands for repeating until the loop ends.
    b.cycles = std::max(0, static_cast<int>(std::lround(cycles)));
    // A zero interval with endless cycles would fire without end within one frame.
    b.interval = std::max(0.001f, interval);
    b.probability = std::clamp(probability, 0.0f, 1.0f);
    return true;
}

} // namespace

// One bad burst rejects the whole list. An empty list is valid and replaces the current bursts
// with none.
bool fromJson(const nlohmann::json& j, std::vector<ParticleBurst>& out, std::string_view context) {
    if (!j.is_array()) {
        complain(context, "bursts are a list, got " + j.dump());
        return false;
    }
    std::vector<ParticleBurst> bursts;
    for (const auto& item : j) {
        ParticleBurst b;
        if (!burstFromJson(item, b, context)) {
            return false;
        }
        bursts.push_back(b);
    }
    out = std::move(bursts);
    return true;
}

} // namespace engine
