/*
 * Evaluates keyframed curves by cubic Hermite interpolation, and reads and writes them as JSON.
 * The constructor and addKey keep the keys sorted by time, which the binary search in evaluate
 * depends on. evaluate first brings the time into the key range with wrapTime, then blends the two
 * keys around it. An infinite tangent marks a step. Bad JSON keys are logged and skipped, and a
 * curve without keys evaluates to 0.
 */
#include "util/AnimationCurve.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const char* wrapName(CurveWrap _wrap) {
    switch (_wrap) {
    case CurveWrap::Loop: return "loop";
    case CurveWrap::PingPong: return "pingPong";
    case CurveWrap::Clamp: break;
    }
    return "clamp";
}

// A missing, non-string or unknown mode falls back to Clamp without a warning.
CurveWrap wrapFrom(const nlohmann::json& _json, const char* _key) {
    if (!_json.contains(_key) || !_json[_key].is_string()) {
        return CurveWrap::Clamp;
    }
    const std::string name = _json[_key].get<std::string>();
    if (name == "loop") return CurveWrap::Loop;
    if (name == "pingPong") return CurveWrap::PingPong;
    return CurveWrap::Clamp;
}

// A number, or infinity for a step tangent ("inf", "-inf" or null).
bool readNumber(const nlohmann::json& _value, float& _out) {
    if (_value.is_number()) {
        _out = _value.get<float>();
        // A number that isn't finite as a float is refused, and its key with it; a step has to be
        // spelled out in one of the forms below.
        return std::isfinite(_out);
    }
    // null counts as plus infinity. The lost sign does no harm in evaluate, which only asks
    // whether a tangent is infinite.
    if (_value.is_null() || (_value.is_string() && _value.get<std::string>() == "inf")) {
        _out = std::numeric_limits<float>::infinity();
        return true;
    }
    if (_value.is_string() && _value.get<std::string>() == "-inf") {
        _out = -std::numeric_limits<float>::infinity();
        return true;
    }
    return false;
}

// JSON has no infinity and nlohmann would dump it as null, so a string is written to keep the sign
// for readNumber.
nlohmann::json writeTangent(float _tangent) {
    if (std::isinf(_tangent)) {
        return _tangent > 0 ? "inf" : "-inf";
    }
    return _tangent;
}
} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    // Stable, so keys with the same time keep their given order. Between the ends of the curve,
    // the last of them sets the value from that time on, which makes a jump.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // With both inner tangents equal to the slope, the cubic becomes a straight line: (0, 0) to
    // (2, 4) has slope 2 and gives 2 at time 1. Equal times would divide by zero, so the slope is
    // then 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents at both ends start and stop the motion gently: a quarter of the way in time,
    // only about 0.16 of the rise is done.
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::fromJson(const nlohmann::json& _json, const std::string& _source) {
    AnimationCurve curve;
    if (!_json.is_object() || !_json.contains("keys") || !_json["keys"].is_array()) {
        engine::log::warning("curve " + _source + ": no \"keys\" list");
        return curve;
    }
    std::vector<Keyframe> keys;
    for (const auto& entry : _json["keys"]) {
        Keyframe k;
        // Time and value are required, the tangents optional; those left out keep the Keyframe
        // defaults. Time must be finite because a NaN would break the sort order.
        bool ok = entry.is_array() && entry.size() >= 2 && entry[0].is_number() && entry[1].is_number();
        if (ok) {
            k.time = entry[0].get<float>();
            k.value = entry[1].get<float>();
            ok = std::isfinite(k.time) && std::isfinite(k.value);
        }
        if (ok && entry.size() >= 3) ok = readNumber(entry[2], k.inTangent);
        if (ok && entry.size() >= 4) ok = readNumber(entry[3], k.outTangent);
        if (!ok) {
            engine::log::warning("curve " + _source + ": skipped a key that is not [time, value, in, out]");
            continue;
        }
        keys.push_back(k);
    }
    curve = AnimationCurve(std::move(keys));
    // Set after the assignment above, which replaces the whole curve and would wipe the wrap
    // modes.
    curve.preWrap = wrapFrom(_json, "preWrap");
    curve.postWrap = wrapFrom(_json, "postWrap");
    return curve;
}

nlohmann::json AnimationCurve::toJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : m_keys) {
        keys.push_back({k.time, k.value, writeTangent(k.inTangent), writeTangent(k.outTangent)});
    }
    return {{"keys", keys}, {"preWrap", wrapName(preWrap)}, {"postWrap", wrapName(postWrap)}};
}

void AnimationCurve::addKey(const Keyframe& _key) {
    // upper_bound places a new key after those with the same time, matching the order the stable
    // sort gives.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), _key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    m_keys.insert(at, _key);
}

// Needs at least one key, which evaluate makes sure of. If all keys share one time, the time comes
// back unchanged, since a zero span can't be folded.
float AnimationCurve::wrapTime(float _time) const {
    const float start = m_keys.front().time;
    const float end = m_keys.back().time;
    const float span = end - start;
    if (span <= 0.0f || (_time >= start && _time <= end)) {
        return _time;
    }
    const CurveWrap wrap = _time < start ? preWrap : postWrap;
    switch (wrap) {
    case CurveWrap::Loop: {
        // fmod keeps the sign of its first argument, so times before the start need one span
        // added. With keys from 0 to 2, time 5 maps to 1, and -0.5 maps to 1.5.
        float local = std::fmod(_time - start, span);
        if (local < 0.0f) local += span;
        return start + local;
    }
    case CurveWrap::PingPong: {
        // One round is there and back, two spans long, and its second half is mirrored. With keys
        // from 0 to 2, time 3 maps to 4 - 3 = 1.
        float local = std::fmod(_time - start, 2.0f * span);
        if (local < 0.0f) local += 2.0f * span;
        return start + (local <= span ? local : 2.0f * span - local);
    }
    case CurveWrap::Clamp: break;
    }
    return std::clamp(_time, start, end);
}

float AnimationCurve::evaluate(float _time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    // NaN fails every comparison, so it would slip past the end checks and send the search to the
    // end iterator.
    if (m_keys.size() == 1 || std::isnan(_time)) {
        return m_keys.front().value;
    }
    const float t = wrapTime(_time);
    // After these two returns, t lies strictly between the first and last key, so upper is neither
    // begin nor end and both neighbours exist.
    if (t <= m_keys.front().time) return m_keys.front().value;
    if (t >= m_keys.back().time) return m_keys.back().value;

    auto upper = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                                  [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& b = *upper;
    const Keyframe& a = *(upper - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) {
        return b.value;
    }
    // Holds the left value until the right key's time. It must come before the blend, where an
    // infinite tangent would turn the result into infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value; // step
    }
    // s runs from 0 to 1 between the keys, while tangents are slopes per unit of time, so the
    // blend multiplies them by dt. At s = 0 only a.value counts, at s = 1 only b.value.
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}
