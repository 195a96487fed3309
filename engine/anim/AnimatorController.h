#pragma once
// An animation state graph, authored as data in "<assets>/animation/controllers/<name>.json" and
// loaded by name ("Character"), once. Shared by every Animator that plays it.
//
// {
//   "parameters": [
//     {"name": "Running", "type": "bool"},
//     {"name": "PushDirection", "type": "int", "default": -1},
//     {"name": "Celebrate", "type": "trigger"}
//   ],
//   "layers": [
//     {"name": "Base", "defaultState": "Idle",
//      "states": [
//        {"name": "Idle", "clip": "Character/Idle"},
//        {"name": "Run", "clip": "Character/Run", "speed": 1.2},
//        {"name": "Dance", "slot": "Dance", "clip": "Character/Bump"}
//      ],
//      "transitions": [
//        {"from": "Idle", "to": "Run", "conditions": [{"param": "Running", "mode": "if"}], "duration": 0.15},
//        {"from": "Any", "to": "Dance", "conditions": [{"param": "Celebrate"}]},
//        {"from": "Dance", "to": "Idle", "exitTime": 1.0, "duration": 0.25}
//      ]},
//     {"name": "Push", "weight": 0, "blending": "override", "defaultState": "None", "states": [...]}
//   ]
// }
// Parameter types: bool, int, float, trigger. Condition modes: "if" / "ifNot" (bools and
// triggers; "if" is the default), "equals", "notEquals", "greater", "less" (with "value").
// A transition fires when all its conditions hold and, with "exitTime" (normalised time of the
// state it leaves: 1 = the end of the clip), once that point is reached; "duration" is the
// cross-fade in seconds, "offset" the normalised time the new state starts at. "Any" transitions
// are tried first, then those of the current state, in file order; one per layer per frame.
// A trigger stays set until a transition that names it fires (or resetTrigger()).
// A state's "clip" is a clip name or a small clip written in place (same format as a clip file).
// A state's "slot" is the name under which an Animator may replace its clip at run time
// (default: the state's name); a state with no clip poses nothing until it gets one.
// Layer "blending": "override" (default; the layer's pose replaces the layers below in
// proportion to its weight, for the values its clips animate) or "additive" (positions add,
// rotations and scales multiply). Layer 0 always plays at full weight.
#include "engine/anim/AnimationClip.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };
enum class ConditionMode { If, IfNot, Equals, NotEquals, Greater, Less };
enum class LayerBlending { Override, Additive };

struct AnimatorParameter {
    std::string name;
    int id = 0; // Animator::stringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f; // bools and triggers: 0 or 1
};

struct TransitionCondition {
    int parameter = 0; // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState; // state index in the layer
    int to = 0;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;   // normalised
    float duration = 0.1f;   // seconds
    float offset = 0.0f;     // normalised start time of the destination
    bool canTransitionToSelf = false; // "Any" transitions only
};

struct AnimatorState {
    std::string name;
    int id = 0;
    std::string slot; // override slot name
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    LayerBlending blending = LayerBlending::Override;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions; // "Any" ones first, then in file order

    int findState(std::string_view stateName) const; // -1 if none
};

class AnimatorController {
public:
    AnimatorController(std::string name, std::vector<AnimatorParameter> parameters, std::vector<AnimatorLayer> layers);

    // Problems (unknown states, parameters or clips) are reported naming the controller and skipped.
    static std::shared_ptr<const AnimatorController> fromJson(const nlohmann::json& description, std::string name);
    // "<assets>/animation/controllers/<name>.json", cached; nullptr and one error line if unreadable.
    static std::shared_ptr<const AnimatorController> load(std::string_view name);
    static void clearCache();

    const std::string& name() const { return m_name; }
    const std::vector<AnimatorParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorLayer>& layers() const { return m_layers; }
    int findParameter(int id) const; // index, -1 if none
    int findParameter(std::string_view parameterName) const;
    int findLayer(std::string_view layerName) const;

private:
    std::string m_name;
    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimatorLayer> m_layers;
};

// Stable id of a parameter or state name (32-bit FNV-1a), so callers can keep ids instead of strings.
int animatorHash(std::string_view name);

} // namespace engine
