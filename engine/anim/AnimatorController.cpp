/*
 * Builds an AnimatorController from JSON and caches the ones loaded by name. load resolves the
 * file and hands its JSON to fromJson, which drives one ControllerParser. Order matters there:
 * parameters come before layers, and within a layer states come before transitions, because names
 * are turned into vector indices as they are read. A bad entry is dropped or replaced by a
 * default, so stored indices refer to entries that were kept. The result of a parse has at least
 * one layer, and each layer at least one state.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace engine {

// Xors each byte in before multiplying, in unsigned arithmetic so that overflow wraps. The final
// cast can make an id negative, so -1 is not free to mean "no id".
int animatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        // Without the cast, a byte above 127 would sign-extend where char is signed, and the same
        // name would hash differently between platforms.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

int AnimatorLayer::findState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// Gives nothing for a missing key, an unsuitable type or a non-finite number, so a caller's
// value_or covers them all alike. Booleans count as 1 and 0, which lets a bool parameter say
// "default": true.
std::optional<float> number(const nlohmann::json& j, const char* key) {
    if (!j.contains(key)) {
        return std::nullopt;
    }
    const auto& v = j[key];
    if (v.is_boolean()) {
        return v.get<bool>() ? 1.0f : 0.0f;
    }
    if (v.is_number() && std::isfinite(v.get<double>())) {
        return v.get<float>();
    }
    return std::nullopt;
}

std::string text(const nlohmann::json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

// Carries the accepted parameters and the message prefix through one parse. Layers are returned
// rather than kept; parameters is public so that fromJson can move it out at the end.
class ControllerParser {
public:
    explicit ControllerParser(std::string name) : m_name(name), m_where("animator controller \"" + name + "\"") {}

    std::vector<AnimatorParameter> parameters;

    void readParameters(const nlohmann::json& list) {
        if (!list.is_array()) {
            log::error(m_where + ": parameters must be a list");
            return;
        }
        for (const auto& p : list) {
            AnimatorParameter param;
            param.name = p.is_object() ? text(p, "name") : std::string();
            const std::string type = p.is_object() ? text(p, "type") : std::string();
            if (param.name.empty()) {
                log::error(m_where + ": a parameter needs a name: " + p.dump());
                continue;
            }
            if (type == "bool") {
                param.type = AnimatorParameterType::Bool;
            } else if (type == "int" || type == "integer") {
                param.type = AnimatorParameterType::Int;
            } else if (type == "float") {
                param.type = AnimatorParameterType::Float;
            } else if (type == "trigger") {
                param.type = AnimatorParameterType::Trigger;
            } else {
                log::error(m_where + ": parameter \"" + param.name + "\" has unknown type \"" + type +
                           "\" (bool, int, float, trigger)");
                continue;
            }
            // The first of two equal names wins. A dropped entry takes up no index, so conditions
            // index this vector and not the JSON list.
            if (findParameter(param.name) >= 0) {
                log::error(m_where + ": parameter \"" + param.name + "\" is listed twice");
                continue;
            }
            param.id = animatorHash(param.name);
            const float value = number(p, "default").value_or(0.0f);
            // A default of 2.6 becomes 3 for an int, stays 2.6 for a float and becomes 1 for a
            // bool.
            param.defaultValue = param.type == AnimatorParameterType::Int ? std::round(value)
                                 : param.type == AnimatorParameterType::Float ? value
                                                                              : (value != 0.0f ? 1.0f : 0.0f);
            // A trigger starts unset whatever the file says; otherwise a transition could fire on
            // it before anything had set it.
            if (param.type == AnimatorParameterType::Trigger) {
                param.defaultValue = 0.0f;
            }
            parameters.push_back(param);
        }
    }

    // Needs readParameters to have run. The index is the layer's position in the file and serves
    // the messages, the fallback name and the fixed weight of layer 0. Only an entry that is not
    // an object is rejected outright.
    std::optional<AnimatorLayer> readLayer(const nlohmann::json& j, std::size_t index) {
        const std::string where = m_where + " layer " + std::to_string(index);
        if (!j.is_object()) {
            log::error(where + ": a layer is an object");
            return std::nullopt;
        }
        AnimatorLayer layer;
        layer.name = text(j, "name");
        if (layer.name.empty()) {
            layer.name = "Layer " + std::to_string(index);
        }
        // For layers after the first, 1.7 becomes 1, -0.5 becomes 0 and a missing weight is 1.
        layer.defaultWeight = index == 0 ? 1.0f : std::clamp(number(j, "weight").value_or(1.0f), 0.0f, 1.0f);
        const std::string blending = text(j, "blending");
        if (blending == "additive") {
            layer.blending = LayerBlending::Additive;
        } else if (!blending.empty() && blending != "override") {
            log::error(where + ": unknown blending \"" + blending + "\" (override, additive); using override");
        }
        if (j.contains("states") && j["states"].is_array()) {
            for (const auto& s : j["states"]) {
                readState(s, layer, where);
            }
        }
        // A placeholder without a clip keeps the list from being empty, so that index 0, the
        // initial defaultState, is valid.
        if (layer.states.empty()) {
            log::warning(where + " (" + layer.name + "): no states");
            AnimatorState empty;
            empty.name = "Empty";
            empty.id = animatorHash(empty.name);
            empty.slot = empty.name;
            layer.states.push_back(empty);
        }
        const std::string defaultState = text(j, "defaultState");
        if (!defaultState.empty()) {
            layer.defaultState = layer.findState(defaultState);
            if (layer.defaultState < 0) {
                log::error(where + ": default state \"" + defaultState + "\" does not exist; using the first");
                layer.defaultState = 0;
            }
        }
        if (j.contains("transitions") && j["transitions"].is_array()) {
            // Splitting the list keeps file order inside both groups: Idle to Run, Any to Dance,
            // Run to Idle is stored as Any to Dance, Idle to Run, Run to Idle.
            std::vector<AnimatorTransition> fromAny;
            std::vector<AnimatorTransition> fromStates;
            for (const auto& t : j["transitions"]) {
                if (auto transition = readTransition(t, layer, where)) {
                    (transition->from == AnimatorTransition::kAnyState ? fromAny : fromStates).push_back(*transition);
                }
            }
            layer.transitions = std::move(fromAny);
            layer.transitions.insert(layer.transitions.end(), fromStates.begin(), fromStates.end());
        }
        return layer;
    }

private:
    int findParameter(std::string_view name) const {
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (parameters[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void readState(const nlohmann::json& s, AnimatorLayer& layer, const std::string& where) {
        AnimatorState state;
        state.name = s.is_object() ? text(s, "name") : std::string();
        // Names must be unique within the layer because findState stops at the first match, so no
        // transition could reach a second state of the same name.
        if (state.name.empty() || layer.findState(state.name) >= 0) {
            log::error(where + ": every state needs a name of its own: " + s.dump());
            return;
        }
        state.id = animatorHash(state.name);
        state.slot = text(s, "slot");
        if (state.slot.empty()) {
            state.slot = state.name;
        }
        state.speed = number(s, "speed").value_or(1.0f);
        // An object is a clip in place, a non-empty string a clip name, and anything else, the
        // empty string included, is reported. The state is kept in each case, so transitions that
        // name it still resolve.
        if (s.contains("clip") && s["clip"].is_object()) {
            state.clip = AnimationClip::fromJson(s["clip"], m_name + "/" + state.name); // a one-off clip written in place
        } else if (const std::string clipName = text(s, "clip"); !clipName.empty()) {
            state.clip = AnimationClip::load(clipName); // reported there when missing
        } else if (s.contains("clip")) {
            log::error(where + ": state \"" + state.name + "\" has a clip that is neither a name nor a clip");
        }
        layer.states.push_back(std::move(state));
    }

    std::optional<TransitionCondition> readCondition(const nlohmann::json& c, const std::string& where) {
        const std::string name = c.is_object() ? text(c, "param") : std::string();
        const int index = findParameter(name);
        if (index < 0) {
            log::error(where + ": condition names no known parameter: " + c.dump());
            return std::nullopt;
        }
        const AnimatorParameterType type = parameters[static_cast<std::size_t>(index)].type;
        const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        TransitionCondition cond;
        cond.parameter = index;
        const std::string mode = text(c, "mode");
        static const std::map<std::string, ConditionMode, std::less<>> kModes{
            {"if", ConditionMode::If},         {"ifNot", ConditionMode::IfNot},   {"equals", ConditionMode::Equals},
            {"notEquals", ConditionMode::NotEquals}, {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less}};
        if (mode.empty()) {
            cond.mode = ConditionMode::If;
        } else if (const auto hit = kModes.find(mode); hit != kModes.end()) {
            cond.mode = hit->second;
        } else {
            log::error(where + ": unknown condition mode \"" + mode + "\"");
            return std::nullopt;
        }
        const bool flagMode = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
        // The mode must fit the type: an int with no mode falls to If and is refused, since
        // numbers need a comparison. A trigger accepts If alone.
        if (flag != flagMode || (type == AnimatorParameterType::Trigger && cond.mode != ConditionMode::If)) {
            log::error(where + ": mode \"" + (mode.empty() ? std::string("if") : mode) +
                       "\" does not suit parameter \"" + name + "\"");
            return std::nullopt;
        }
        if (!flagMode) {
            const auto value = number(c, "value");
            // Tests for presence, not for non-zero, as 0 is a valid threshold. The value is stored
            // as written, without rounding for ints.
            if (!value) {
                log::error(where + ": condition on \"" + name + "\" needs a numeric value");
                return std::nullopt;
            }
            cond.threshold = *value;
        }
        return cond;
    }

    std::optional<AnimatorTransition> readTransition(const nlohmann::json& t, const AnimatorLayer& layer,
                                                     const std::string& where) {
        if (!t.is_object()) {
            log::error(where + ": a transition is an object");
            return std::nullopt;
        }
        const std::string from = text(t, "from");
        const std::string to = text(t, "to");
        const std::string here = where + " transition " + from + " -> " + to;
        AnimatorTransition tr;
        tr.from = from == "Any" ? AnimatorTransition::kAnyState : layer.findState(from);
        tr.to = layer.findState(to);
        // kAnyState and findState's "not found" are both -1, so the name has to be checked too;
        // testing tr.from alone would reject every Any transition.
        if ((from != "Any" && tr.from < 0) || tr.to < 0) {
            log::error(here + ": names a state that does not exist");
            return std::nullopt;
        }
        if (t.contains("conditions")) {
            if (!t["conditions"].is_array()) {
                log::error(here + ": conditions must be a list");
                return std::nullopt;
            }
            for (const auto& c : t["conditions"]) {
                auto cond = readCondition(c, here);
                if (!cond) {
                    return std::nullopt; // a transition missing a condition would fire too eagerly
                }
                tr.conditions.push_back(*cond);
            }
        }
        // The presence of a usable value is what switches the exit time on. Values above 1 are
        // kept, negative ones become 0.
        if (const auto exit = number(t, "exitTime")) {
            tr.hasExitTime = true;
            tr.exitTime = std::max(0.0f, *exit);
        }
        tr.duration = std::max(0.0f, number(t, "duration").value_or(0.1f));
        tr.offset = std::clamp(number(t, "offset").value_or(0.0f), 0.0f, 1.0f);
        tr.canTransitionToSelf = number(t, "canTransitionToSelf").value_or(0.0f) != 0.0f;
        // With neither, nothing would hold the transition back. From a single state it falls back
        // to the initial exitTime of 1.0; from Any it is dropped. An empty conditions list counts
        // as none.
        if (tr.conditions.empty() && !tr.hasExitTime) {
            if (tr.from == AnimatorTransition::kAnyState) {
                log::error(here + ": an Any transition needs conditions");
                return std::nullopt;
            }
            log::warning(here + ": no conditions and no exit time; leaving at the end of the clip");
            tr.hasExitTime = true;
        }
        return tr;
    }

    std::string m_name;
    std::string m_where;
};

// Built on first use. It shares ownership of each controller until clearCache, and a null entry
// records a load that failed.
std::map<std::string, std::shared_ptr<const AnimatorController>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    return controllers;
}

} // namespace

// Stores the lists unchecked, so the indices inside the layers must already match the parameters
// and states given.
AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorLayer> layers)
    : m_name(std::move(name)), m_parameters(std::move(parameters)), m_layers(std::move(layers)) {}

// Does not return null: input that is no object, or has no usable layer, gives a controller with a
// single Base layer holding the Empty state.
std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const nlohmann::json& description,
                                                                       std::string name) {
    ControllerParser parser(name);
    std::vector<AnimatorLayer> layers;
    if (!description.is_object()) {
        log::error("animator controller \"" + name + "\": expected a JSON object");
    } else {
        if (description.contains("parameters")) {
            parser.readParameters(description["parameters"]);
        }
        if (description.contains("layers") && description["layers"].is_array()) {
            std::size_t index = 0;
            for (const auto& l : description["layers"]) {
                if (auto layer = parser.readLayer(l, index)) {
                    layers.push_back(std::move(*layer));
                }
                // Rejected layers are counted too, so the numbers in messages and fallback names
                // match the file.
                ++index;
            }
        }
    }
    if (layers.empty()) {
        log::error("animator controller \"" + name + "\": no layers");
        if (auto base = parser.readLayer(nlohmann::json::object({{"name", "Base"}}), 0)) {
            layers.push_back(std::move(*base));
        }
    }
    // The parameters may be moved out only after the last readLayer, which looks them up.
    // Conditions hold indices, which the move leaves valid.
    return std::make_shared<const AnimatorController>(std::move(name), std::move(parser.parameters), std::move(layers));
}

std::shared_ptr<const AnimatorController> AnimatorController::load(std::string_view name) {
    const auto file = animassets::fileFor("controllers", name);
    // Names that resolve to the same file share one entry; a name with no file is its own key.
    const std::string key = file ? file->string() : std::string(name);
    auto& controllers = cache();
    if (const auto hit = controllers.find(key); hit != controllers.end()) {
        return hit->second;
    }
    std::shared_ptr<const AnimatorController> controller;
    if (auto json = animassets::read("controllers", name, "animator controller")) {
        controller = fromJson(*json, std::string(name));
    }
    // A failed read is stored as null, so later calls return null without reading again until
    // clearCache.
    controllers[key] = controller;
    return controller;
}

// Controllers held elsewhere live on through their shared pointers; the next load of the same name
// builds a separate object.
void AnimatorController::clearCache() { cache().clear(); }

int AnimatorController::findParameter(int id) const {
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Compares hashes instead of text, so a name and its id give the same index.
int AnimatorController::findParameter(std::string_view parameterName) const {
    return findParameter(animatorHash(parameterName));
}

// The parser does not check layer names for uniqueness; the first match wins.
int AnimatorController::findLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i].name == layerName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
