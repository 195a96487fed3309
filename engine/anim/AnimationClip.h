#pragma once
// A keyframed animation of child transforms, authored as data in
// "<assets>/animation/clips/<name>.json" and loaded by name ("Character/Idle"), once.
//
// {
//   "loop": true,                 // wrap time (default true); false holds the last pose
//   "length": 1.0,                // seconds; default: the last key's time
//   "interpolation": "smooth",    // default for every curve: "smooth", "linear" or "step"
//   "curves": [
//     {"path": "Body", "property": "localScale", "keys": [[0, 1,1,1], [0.5, 1.1,0.9,1.1], [1, 1,1,1]]},
//     {"path": "Body", "property": "localEulerAngles", "keys": [[0, 0,0,-6], [0.5, 0,0,6], [1, 0,0,-6]]},
//     {"path": "", "property": "localPosition", "interpolation": "linear", "keys": [[0, 0,0,0], [1, 0,0.1,0]]},
//     {"path": "Head", "property": "localRotation", "keys": [[0, 1,0,0,0]]}      // quaternion w,x,y,z
//   ]
// }
// `path` is a child of the animated object by name ("" is the object itself, "Body/Head" goes
// deeper). Keys are [time, values...]. "localEulerAngles" keys are degrees (applied z, x, y) and
// may wind past 180 (a full spin is [0, 0,0,0], [1, 0,360,0]).
// "smooth" passes through every key without overshooting it (flat at peaks and dips; a looping
// curve whose first and last keys match runs smoothly through the seam).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale };
enum class Interpolation { Linear, Smooth, Step };

// One animated value: vectors use xyz, rotations are a quaternion stored as (x, y, z, w).
using AnimValue = glm::vec4;
inline glm::quat toQuat(const AnimValue& v) { return glm::quat(v.w, v.x, v.y, v.z); }
inline AnimValue fromQuat(const glm::quat& q) { return AnimValue(q.x, q.y, q.z, q.w); }

struct ClipCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    bool eulerKeys = false; // rotation keyed as degrees, turned into a rotation after sampling
    Interpolation interpolation = Interpolation::Smooth;
    std::vector<float> times;
    std::vector<AnimValue> values;   // per key: xyz (vectors, euler degrees) or a quaternion
    std::vector<AnimValue> tangents; // smooth curves: slope per second at each key

    // The value at `time` seconds, held before the first and after the last key.
    AnimValue sample(float time) const;
};

class AnimationClip {
public:
    AnimationClip(std::string name, std::vector<ClipCurve> curves, float length, bool looping);

    // Builds a clip from JSON; bad curves are reported (naming the clip) and left out.
    static std::shared_ptr<const AnimationClip> fromJson(const nlohmann::json& description, std::string name);
    // "<assets>/animation/clips/<name>.json", cached; nullptr and one error line if it cannot be read.
    static std::shared_ptr<const AnimationClip> load(std::string_view name);
    // Forgets cached clips (those in use stay alive with their users).
    static void clearCache();

    const std::string& name() const { return m_name; }
    float length() const { return m_length; }
    bool isLooping() const { return m_looping; }
    const std::vector<ClipCurve>& curves() const { return m_curves; }

    // Seconds into the clip for a playing time: wrapped when looping, held at the end otherwise.
    float localTime(float time) const;
    // The value of curve `index` at a playing time (rotations come out as quaternions).
    AnimValue sample(std::size_t index, float time) const;

private:
    std::string m_name;
    std::vector<ClipCurve> m_curves;
    float m_length;
    bool m_looping;
};

} // namespace engine
