#pragma once
// A curve of keyframes with tangents, evaluated by cubic Hermite pieces (the usual authored
// animation curve). Outside its keys it holds the first or last value, or repeats.
//
// JSON: {"keys": [[time, value, inTangent, outTangent], ...], "preWrap": "clamp", "postWrap": "loop"}
// A tangent of "inf" (or a JSON null) makes a step.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Smooth start and end, flat tangents.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    // Parses the JSON form; bad entries are skipped with a warning naming `source`.
    static AnimationCurve fromJson(const nlohmann::json& _json, const std::string& _source);
    nlohmann::json toJson() const;

    // 0 for a curve without keys; the single value for one key.
    float evaluate(float _time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    // Keys are kept sorted by time.
    void addKey(const Keyframe& _key);
    int length() const { return static_cast<int>(m_keys.size()); }
    bool empty() const { return m_keys.empty(); }

    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

private:
    float wrapTime(float _time) const;

    std::vector<Keyframe> m_keys;
};
