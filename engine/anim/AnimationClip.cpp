/*
 * Turns JSON clip descriptions into immutable sets of keyed curves and samples them at a given
 * time. Loading looks in a process-wide cache first, then parses, validates and sorts each curve's
 * keys. The clip's constructor adds the tangents, which have to wait until the clip's length and
 * looping are known. Sampling maps the time into the clip, finds the surrounding keys and blends
 * them; Euler curves become quaternions only after that, so callers get one form of rotation.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Resources.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace engine {

namespace {

struct PropertyName {
    const char* name;
    AnimatedProperty property;
    bool euler;
};
constexpr PropertyName kProperties[] = {
    {"localPosition", AnimatedProperty::LocalPosition, false},
    {"position", AnimatedProperty::LocalPosition, false},
    {"localScale", AnimatedProperty::LocalScale, false},
    {"scale", AnimatedProperty::LocalScale, false},
    {"localRotation", AnimatedProperty::LocalRotation, false},
    {"rotation", AnimatedProperty::LocalRotation, false},
    {"localEulerAngles", AnimatedProperty::LocalRotation, true},
    {"eulerAngles", AnimatedProperty::LocalRotation, true},
};

// Leaves out untouched on failure, so the caller's default survives: a clip goes on with smooth,
// while a curve with an unknown mode is rejected.
bool parseInterpolation(const nlohmann::json& j, Interpolation& out) {
    if (!j.is_string()) {
        return false;
    }
    const std::string s = j.get<std::string>();
    if (s == "smooth") {
        out = Interpolation::Smooth;
    } else if (s == "linear") {
        out = Interpolation::Linear;
    } else if (s == "step" || s == "constant") {
        out = Interpolation::Step;
    } else {
        return false;
    }
    return true;
}

// Euler curves count as ordinary three-number curves here: their angles are blended one by one, so
// keys of 0 and 360 degrees give a full turn.
bool isQuaternionCurve(const ClipCurve& c) { return c.property == AnimatedProperty::LocalRotation && !c.eulerKeys; }

// Clears ok on a bad number but never sets it, so one flag can gather the result of a whole key.
float finite(const nlohmann::json& v, bool& ok) {
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        ok = false;
        return 0.0f;
    }
    return v.get<float>();
}

// Fritsch-Carlson style slope: Catmull-Rom, flattened at peaks and limited so that a segment
// never overshoots its keys.
float limitedSlope(float left, float right, float spanLeft, float spanRight) {
    // Slopes of opposite sign mean a peak or dip, and a zero slope means a flat side. Returning
    // here also keeps the division below from seeing two zero spans, since secant gives 0 for
    // those.
    if (left * right <= 0.0f) {
        return 0.0f;
    }
    const float slope = (left * spanRight + right * spanLeft) / (spanLeft + spanRight);
    // With equal spans and slopes of 1 and 10 the weighted mean is 5.5, and the limit of three
    // times the gentler slope brings it down to 3.
    const float limit = 3.0f * std::min(std::abs(left), std::abs(right));
    return std::clamp(slope, -limit, limit);
}

AnimValue secant(const ClipCurve& c, std::size_t a, std::size_t b) {
    const float span = c.times[b] - c.times[a];
    return span > 0.0f ? (c.values[b] - c.values[a]) / span : AnimValue(0.0f);
}

// Fills one tangent per key, in value units per second. They stay zero for step and linear curves,
// and at the end keys of a smooth curve without a seamless loop, which therefore eases in and out.
void computeTangents(ClipCurve& c, float length, bool looping) {
    const std::size_t n = c.times.size();
    c.tangents.assign(n, AnimValue(0.0f));
    if (c.interpolation != Interpolation::Smooth || n < 2) {
        return;
    }
    const auto slopeAt = [&](const AnimValue& left, const AnimValue& right, float spanLeft, float spanRight) {
        AnimValue m(0.0f);
        for (int k = 0; k < 4; ++k) {
            m[k] = limitedSlope(left[k], right[k], spanLeft, spanRight);
        }
        return m;
    };
    for (std::size_t i = 1; i + 1 < n; ++i) {
        c.tangents[i] = slopeAt(secant(c, i - 1, i), secant(c, i, i + 1), c.times[i] - c.times[i - 1],
                                c.times[i + 1] - c.times[i]);
    }
    // A loop whose ends meet continues smoothly through the seam.
    const float eps = 1e-4f;
    const bool periodic = looping && n >= 3 && c.times.front() <= eps && c.times.back() >= length - eps &&
                          glm::length(c.values.front() - c.values.back()) <= 1e-4f;
    if (periodic) {
        // The last segment acts as the left neighbour and the first as the right; both ends share
        // the result, so speed is unbroken when time wraps.
        const AnimValue m = slopeAt(secant(c, n - 2, n - 1), secant(c, 0, 1), c.times[n - 1] - c.times[n - 2],
                                    c.times[1] - c.times[0]);
        c.tangents.front() = m;
        c.tangents.back() = m;
    }
}

// Rejects the whole curve at the first fault it logs, rather than dropping single keys. The
// returned curve has no tangents yet.
std::optional<ClipCurve> parseCurve(const nlohmann::json& j, Interpolation defaultInterpolation,
                                    const std::string& where) {
    if (!j.is_object()) {
        log::error(where + ": a curve is an object with path, property and keys");
        return std::nullopt;
    }
    ClipCurve c;
    c.interpolation = defaultInterpolation;
    if (j.contains("path")) {
        if (!j["path"].is_string()) {
            log::error(where + ": path must be a string");
            return std::nullopt;
        }
        c.path = j["path"].get<std::string>();
    }
    const std::string property = j.value("property", std::string());
    const auto known = std::find_if(std::begin(kProperties), std::end(kProperties),
                                    [&](const PropertyName& p) { return property == p.name; });
    if (known == std::end(kProperties)) {
        log::error(where + ": unknown property \"" + property +
                   "\" (localPosition, localRotation, localEulerAngles, localScale)");
        return std::nullopt;
    }
    c.property = known->property;
    c.eulerKeys = known->euler;
    if (j.contains("interpolation") && !parseInterpolation(j["interpolation"], c.interpolation)) {
        log::error(where + ": unknown interpolation " + j["interpolation"].dump() + " (smooth, linear, step)");
        return std::nullopt;
    }
    const std::size_t width = isQuaternionCurve(c) ? 4 : 3;
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        log::error(where + ": a curve needs at least one key");
        return std::nullopt;
    }
    struct Key {
        float time;
        AnimValue value;
    };
    std::vector<Key> keys;
    for (const auto& key : j["keys"]) {
        bool ok = key.is_array() && key.size() == width + 1;
        Key k{0.0f, AnimValue(0.0f)};
        if (ok) {
            k.time = finite(key[0], ok);
            for (std::size_t i = 0; i < width; ++i) {
                k.value[static_cast<int>(i)] = finite(key[i + 1], ok);
            }
        }
        if (!ok) {
            log::error(where + ": bad key " + key.dump() + (width == 4 ? " (expected [t, w, x, y, z])"
                                                                       : " (expected [t, x, y, z])"));
            return std::nullopt;
        }
        if (width == 4) {
            // Written as w, x, y, z; kept as a normalised quaternion.
            glm::quat q(k.value[0], k.value[1], k.value[2], k.value[3]);
            const float len = glm::length(q);
            q = len > 1e-6f ? q / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            k.value = fromQuat(q);
        }
        keys.push_back(k);
    }
    // Keys may be listed in any order, but sampling uses a binary search. Stability keeps keys
    // with equal times in file order, so such a pair makes a jump from the first value to the
    // second.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Neighbouring quaternions on the same side, so blending takes the short way round.
        if (width == 4 && i > 0 && glm::dot(keys[i].value, keys[i - 1].value) < 0.0f) {
            // q and -q are the same rotation. The previous key has already been flipped if needed,
            // so the choice carries along the whole curve.
            keys[i].value = -keys[i].value;
        }
        c.times.push_back(keys[i].time);
        c.values.push_back(keys[i].value);
    }
    return c;
}

std::map<std::string, std::shared_ptr<const AnimationClip>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    return clips;
}

} // namespace

// Expects times in ascending order and, for a smooth curve, tangents of matching size. Outside the
// keys the nearest end value holds; Euler values come back as raw degrees.
AnimValue ClipCurve::sample(float time) const {
    if (times.empty()) {
        return AnimValue(0.0f);
    }
    if (time <= times.front() || times.size() == 1) {
        return values.front();
    }
    if (time >= times.back()) {
        return values.back();
    }
    // First key later than time. For a finite time the returns above ensure it exists and is not
    // the first, so b - 1 is valid; with times 0, 1, 2 and time 1 this gives b = 2, a = 1 and the
    // exact value of key 1.
    const auto upper = std::upper_bound(times.begin(), times.end(), time);
    const std::size_t b = static_cast<std::size_t>(upper - times.begin());
    const std::size_t a = b - 1;
    const float span = times[b] - times[a];
    if (span <= 0.0f) {
        return values[b];
    }
    const float s = (time - times[a]) / span;
    const bool quaternion = property == AnimatedProperty::LocalRotation && !eulerKeys;
    switch (interpolation) {
    case Interpolation::Step:
        return values[a];
    case Interpolation::Linear:
        if (quaternion) {
            return fromQuat(glm::slerp(toQuat(values[a]), toQuat(values[b]), s));
        }
        return values[a] + (values[b] - values[a]) * s;
    case Interpolation::Smooth: {
        // Cubic Hermite blend. Tangents are per second while s runs from 0 to 1, hence the factor
        // span; halfway, h00, h10, h01 and h11 are 0.5, 0.125, 0.5 and -0.125.
        const float s2 = s * s;
        const float s3 = s2 * s;
        const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
        const float h10 = s3 - 2.0f * s2 + s;
        const float h01 = -2.0f * s3 + 3.0f * s2;
        const float h11 = s3 - s2;
        AnimValue v = values[a] * h00 + tangents[a] * (h10 * span) + values[b] * h01 + tangents[b] * (h11 * span);
        if (quaternion) {
            // Blending component by component loses the unit length, so the result is scaled back;
            // if it nearly cancels out, the earlier key stands in.
            const float len = glm::length(v);
            v = len > 1e-6f ? v / len : values[a];
        }
        return v;
    }
    }
    return values[a];
}

AnimationClip::AnimationClip(std::string name, std::vector<ClipCurve> curves, float length, bool looping)
    : m_name(std::move(name)), m_curves(std::move(curves)), m_length(std::max(0.0f, length)), m_looping(looping) {
    for (ClipCurve& c : m_curves) {
        if (c.tangents.size() != c.times.size()) {
            computeTangents(c, m_length, m_looping);
        }
    }
}

// A description that is not an object gives an empty looping clip instead of null, and curves that
// parseCurve rejects are left out while the rest still load.
std::shared_ptr<const AnimationClip> AnimationClip::fromJson(const nlohmann::json& description, std::string name) {
    const std::string where = "animation clip \"" + name + "\"";
    if (!description.is_object()) {
        log::error(where + ": expected a JSON object");
        return std::make_shared<const AnimationClip>(std::move(name), std::vector<ClipCurve>{}, 0.0f, true);
    }
    Interpolation interpolation = Interpolation::Smooth;
    if (description.contains("interpolation") && !parseInterpolation(description["interpolation"], interpolation)) {
        log::error(where + ": unknown interpolation " + description["interpolation"].dump() + ", using smooth");
    }
    bool looping = true;
    if (description.contains("loop")) {
        if (description["loop"].is_boolean()) {
            looping = description["loop"].get<bool>();
        } else {
            log::error(where + ": loop must be true or false");
        }
    }
    std::vector<ClipCurve> curves;
    if (description.contains("curves") && description["curves"].is_array()) {
        std::size_t index = 0;
        for (const auto& c : description["curves"]) {
            if (auto curve = parseCurve(c, interpolation, where + " curve " + std::to_string(index))) {
                curves.push_back(std::move(*curve));
            }
            // Counts rejected curves too, so a logged number matches the position in the file.
            ++index;
        }
    } else {
        log::warning(where + ": no curves");
    }
    float length = 0.0f;
    for (const ClipCurve& c : curves) {
        // parseCurve refuses an empty key list, so back() is valid. The last key time is the
        // default length, never below zero.
        length = std::max(length, c.times.back());
    }
    if (description.contains("length")) {
        const auto& l = description["length"];
        if (l.is_number() && std::isfinite(l.get<double>()) && l.get<double>() > 0.0) {
            // A given length may exceed the last key, whose value then holds until the end, or
            // fall short of it, which cuts off later keys.
            length = l.get<float>();
        } else {
            log::error(where + ": length must be a positive number of seconds");
        }
    }
    return std::make_shared<const AnimationClip>(std::move(name), std::move(curves), length, looping);
}

std::shared_ptr<const AnimationClip> AnimationClip::load(std::string_view name) {
    // The key includes the assets root, so the same name under another root is a separate entry.
    const auto file = animassets::fileFor("clips", name);
    const std::string key = file ? file->string() : std::string(name);
    auto& clips = cache();
    if (const auto hit = clips.find(key); hit != clips.end()) {
        return hit->second;
    }
    std::shared_ptr<const AnimationClip> clip;
    if (auto json = animassets::read("clips", name, "animation clip")) {
        clip = fromJson(*json, std::string(name));
    }
    clips[key] = clip; // a missing clip is reported once
    return clip;
}

// Drops only the cache's share of each clip; holders of a pointer keep theirs, and the next load
// reads the file again.
void AnimationClip::clearCache() { cache().clear(); }

float AnimationClip::localTime(float time) const {
    if (m_length <= 0.0f || !std::isfinite(time)) {
        return 0.0f;
    }
    if (m_looping) {
        // fmod keeps the sign of time: with a length of 2, 2.5 gives 0.5, while -0.5 stays -0.5
        // and is shifted to 1.5. Exactly 2 wraps to 0.
        const float t = std::fmod(time, m_length);
        return t < 0.0f ? t + m_length : t;
    }
    return std::clamp(time, 0.0f, m_length);
}

AnimValue AnimationClip::sample(std::size_t index, float time) const {
    const ClipCurve& c = m_curves.at(index);
    AnimValue v = c.sample(localTime(time));
    if (c.eulerKeys) {
        v = fromQuat(fromEulerDegrees(glm::vec3(v)));
    }
    return v;
}

} // namespace engine
