/*
 * Turns controller data and parameter values into transforms in two phases: evaluate first moves
 * the layers' state machines (advance, then takeTransition), then poseLayers samples the clips and
 * writePose stores the result. Parameter values and layer runtimes are vectors parallel to the
 * controller's own lists, rebuilt by resetRuntime when a controller is set or loaded. Clips reach
 * transforms through m_bindings, one entry per path and property, shared by clips and layers so
 * that their values can be mixed by index. The controller loads lazily: parameter access, play,
 * crossFade and evaluate call ensureController first. showMoment sends a temporary copy of the
 * layers through the same posing code.
 */
#include "engine/anim/Animator.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Unattended.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

BB_REGISTER_COMPONENT(Animator)

namespace {

// The state name getters return references, so the "no state" answer needs a string that outlives
// the call.
const std::string kNoName;

// Goes from a at t = 0 to b at t = 1. Rotations need slerp, because a straight mix of components
// would neither keep unit length nor turn at an even rate.
AnimValue blend(AnimatedProperty property, const AnimValue& a, const AnimValue& b, float t) {
    if (property == AnimatedProperty::LocalRotation) {
        return fromQuat(glm::slerp(toQuat(a), toQuat(b), t));
    }
    return a + (b - a) * t;
}

// Treats the layer as an offset from "no change" (zero, identity or scale 1) and applies `amount`
// of it to base. A base scale of 2 with a layer scale of 1.1 at amount 0.5 gives 2 * (1 + 0.1 *
// 0.5) = 2.1.
AnimValue addOnTop(AnimatedProperty property, const AnimValue& base, const AnimValue& layer, float amount) {
    switch (property) {
    case AnimatedProperty::LocalPosition:
        return base + layer * amount;
    case AnimatedProperty::LocalRotation: {
        // Slerping from identity scales the angle of the turn. The delta is multiplied on the
        // right, so it turns about the axes of the already rotated base.
        const glm::quat delta = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), toQuat(layer), amount);
        return fromQuat(glm::normalize(toQuat(base) * delta));
    }
    case AnimatedProperty::LocalScale:
        return base * (AnimValue(1.0f) + (layer - AnimValue(1.0f)) * amount);
    }
    return base;
}

AnimValue read(const Transform& t, AnimatedProperty property) {
    switch (property) {
    case AnimatedProperty::LocalPosition:
        return AnimValue(t.localPosition(), 0.0f);
    case AnimatedProperty::LocalRotation:
        return fromQuat(t.localRotation());
    case AnimatedProperty::LocalScale:
        return AnimValue(t.localScale(), 0.0f);
    }
    return AnimValue(0.0f);
}

// Rest values for bindings that have no transform to read from. They are the neutral pose, hence 1
// for scale and w = 1 for the identity rotation.
AnimValue restDefault(AnimatedProperty property) {
    switch (property) {
    case AnimatedProperty::LocalPosition:
        return AnimValue(0.0f);
    case AnimatedProperty::LocalRotation:
        return AnimValue(0.0f, 0.0f, 0.0f, 1.0f);
    case AnimatedProperty::LocalScale:
        return AnimValue(1.0f, 1.0f, 1.0f, 0.0f);
    }
    return AnimValue(0.0f);
}

// Compares before setting, so a pose that holds still does not call the transform's setters every
// frame.
void write(Transform& t, AnimatedProperty property, const AnimValue& v) {
    switch (property) {
    case AnimatedProperty::LocalPosition:
        if (t.localPosition() != glm::vec3(v)) {
            t.setLocalPosition(glm::vec3(v));
        }
        break;
    case AnimatedProperty::LocalRotation: {
        // Rotations are brought to unit length here, since a keyed or blended quaternion may
        // arrive slightly off it.
        const glm::quat q = glm::normalize(toQuat(v));
        if (t.localRotation() != q) {
            t.setLocalRotation(q);
        }
        break;
    }
    case AnimatedProperty::LocalScale:
        if (t.localScale() != glm::vec3(v)) {
            t.setLocalScale(glm::vec3(v));
        }
        break;
    }
}

const char* parameterTypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::awake() { ensureController(); }

void Animator::lateUpdate() { evaluate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// Loads when the public controllerName differs from the name last tried. An empty name loads
// nothing and leaves a controller given in code in place. Returns whether there is a controller to
// play.
bool Animator::ensureController() {
    if (!controllerName.empty() && controllerName != m_loadedName) {
        // Recorded before the load, so a controller that fails to load is tried once and not again
        // on every frame.
        m_loadedName = controllerName;
        m_controller = AnimatorController::load(controllerName);
        resetRuntime();
    }
    return m_controller != nullptr;
}

// Both names are set to the controller's own, otherwise the next ensureController would see a
// difference and load by name over the controller passed in.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    controllerName = m_controller ? m_controller->name() : std::string();
    m_loadedName = controllerName;
    resetRuntime();
}

void Animator::setController(std::string_view name) {
    controllerName = std::string(name);
    // Forgetting the loaded name makes ensureController load and reset even when the same name is
    // set again, so the controller starts afresh.
    m_loadedName.clear();
    if (!ensureController()) {
        resetRuntime();
    }
}

const std::shared_ptr<const AnimatorController>& Animator::controller() const { return m_controller; }

// Keeps m_values and m_layers the same length and order as the controller's parameters and layers,
// which the indexing elsewhere relies on. Without a controller both stay empty, so layerCount() is
// 0 and layer range checks fail. Bindings and overrides are not touched.
void Animator::resetRuntime() {
    m_values.clear();
    m_layers.clear();
    if (!m_controller) {
        return;
    }
    for (const AnimatorParameter& p : m_controller->parameters()) {
        m_values.push_back(p.defaultValue);
    }
    for (const AnimatorLayer& layer : m_controller->layers()) {
        LayerRuntime runtime;
        runtime.current.state = layer.defaultState;
        runtime.weight = layer.defaultWeight;
        m_layers.push_back(runtime);
    }
}

// ---- parameters ----

int Animator::parameterIndex(int id, AnimatorParameterType type, std::string_view shownName) const {
    // A const getter may be the first call made on this animator, so the lazy load has to be
    // possible from here too.
    const_cast<Animator*>(this)->ensureController();
    // Remembers the whole message, not just the name, so a parameter that is both missing and
    // later used with a wrong type gets one warning for each problem.
    const auto report = [&](const std::string& problem) {
        if (std::find(m_reported.begin(), m_reported.end(), problem) == m_reported.end()) {
            m_reported.push_back(problem);
            log::warning("Animator on " + gameObject().name() + ": " + problem);
        }
    };
    // Callers that use ids pass no name, so the message shows the id instead, such as "#42".
    const std::string shown = shownName.empty() ? "#" + std::to_string(id) : std::string(shownName);
    if (!m_controller) {
        report("no controller (parameter " + shown + ")");
        return -1;
    }
    const int index = m_controller->findParameter(id);
    if (index < 0) {
        report("parameter " + shown + " does not exist");
        return -1;
    }
    const AnimatorParameterType actual = m_controller->parameters()[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        report("parameter " + shown + " is a " + parameterTypeName(actual) + ", not a " + parameterTypeName(type));
        return -1;
    }
    return index;
}

// Writes nothing when parameterIndex has rejected the id or the type, so the old value stays.
void Animator::setValue(int id, AnimatorParameterType type, float v, std::string_view shownName) {
    const int index = parameterIndex(id, type, shownName);
    if (index >= 0 && static_cast<std::size_t>(index) < m_values.size()) {
        m_values[static_cast<std::size_t>(index)] = v;
    }
}

// A rejected parameter reads as 0, which the typed getters turn into false, 0 or 0.0.
float Animator::value(int id, AnimatorParameterType type, std::string_view shownName) const {
    const int index = parameterIndex(id, type, shownName);
    if (index >= 0 && static_cast<std::size_t>(index) < m_values.size()) {
        return m_values[static_cast<std::size_t>(index)];
    }
    return 0.0f;
}

// All parameter types share one float array: bools and triggers are stored as 1 or 0, ints are
// converted. The type check in parameterIndex keeps a setter from writing to a parameter of
// another type.
void Animator::setBool(std::string_view name, bool v) {
    setValue(animatorHash(name), AnimatorParameterType::Bool, v ? 1.0f : 0.0f, name);
}
void Animator::setBool(int id, bool v) { setValue(id, AnimatorParameterType::Bool, v ? 1.0f : 0.0f, {}); }
bool Animator::getBool(std::string_view name) const {
    return value(animatorHash(name), AnimatorParameterType::Bool, name) != 0.0f;
}
bool Animator::getBool(int id) const { return value(id, AnimatorParameterType::Bool, {}) != 0.0f; }
void Animator::setInteger(std::string_view name, int v) {
    setValue(animatorHash(name), AnimatorParameterType::Int, static_cast<float>(v), name);
}
void Animator::setInteger(int id, int v) { setValue(id, AnimatorParameterType::Int, static_cast<float>(v), {}); }
int Animator::getInteger(std::string_view name) const {
    // Rounds to the nearest integer instead of cutting off, so a default such as 2.9999 in the
    // float storage reads as 3.
    return static_cast<int>(std::lround(value(animatorHash(name), AnimatorParameterType::Int, name)));
}
int Animator::getInteger(int id) const {
    return static_cast<int>(std::lround(value(id, AnimatorParameterType::Int, {})));
}
void Animator::setFloat(std::string_view name, float v) {
    // A NaN or infinity is dropped and the previous value kept, because NaN would make each
    // Greater, Less and Equals condition on it fail.
    if (std::isfinite(v)) {
        setValue(animatorHash(name), AnimatorParameterType::Float, v, name);
    }
}
void Animator::setFloat(int id, float v) {
    if (std::isfinite(v)) {
        setValue(id, AnimatorParameterType::Float, v, {});
    }
}
float Animator::getFloat(std::string_view name) const {
    return value(animatorHash(name), AnimatorParameterType::Float, name);
}
float Animator::getFloat(int id) const { return value(id, AnimatorParameterType::Float, {}); }
void Animator::setTrigger(std::string_view name) {
    setValue(animatorHash(name), AnimatorParameterType::Trigger, 1.0f, name);
}
void Animator::setTrigger(int id) { setValue(id, AnimatorParameterType::Trigger, 1.0f, {}); }
void Animator::resetTrigger(std::string_view name) {
    setValue(animatorHash(name), AnimatorParameterType::Trigger, 0.0f, name);
}
void Animator::resetTrigger(int id) { setValue(id, AnimatorParameterType::Trigger, 0.0f, {}); }

// Asks the controller directly rather than through parameterIndex, so probing for an optional
// parameter logs nothing.
bool Animator::hasParameter(std::string_view name) const {
    const_cast<Animator*>(this)->ensureController();
    return m_controller && m_controller->findParameter(name) >= 0;
}

// ---- layers and overrides ----

int Animator::layerCount() const { return static_cast<int>(m_layers.size()); }

int Animator::layerIndex(std::string_view name) const {
    const_cast<Animator*>(this)->ensureController();
    return m_controller ? m_controller->findLayer(name) : -1;
}

// A weight given to layer 0 is stored, but layerWeight and poseLayers both read that layer as 1. A
// non-finite weight leaves the old one in place.
void Animator::setLayerWeight(int layer, float weight) {
    ensureController();
    if (layer < 0 || layer >= layerCount()) {
        log::warning("Animator on " + gameObject().name() + ": no layer " + std::to_string(layer));
        return;
    }
    if (std::isfinite(weight)) {
        m_layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

float Animator::layerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return 0.0f;
    }
    return layer == 0 ? 1.0f : m_layers[static_cast<std::size_t>(layer)].weight;
}

// Takes effect at the next pose, even in a state that is already playing: clipOf looks the slot up
// each time, and the state keeps its time in seconds.
void Animator::setOverride(std::string_view slot, std::shared_ptr<const AnimationClip> clip) {
    if (clip) {
        m_overrides.insert_or_assign(std::string(slot), std::move(clip));
    } else if (const auto hit = m_overrides.find(slot); hit != m_overrides.end()) {
        m_overrides.erase(hit);
    }
    // The authored name no longer matches a clip handed over in code, so it is dropped and
    // describe stops listing it.
    if (const auto named = m_overrideNames.find(slot); named != m_overrideNames.end()) {
        m_overrideNames.erase(named);
    }
}

void Animator::setOverride(std::string_view slot, std::string_view clipName) {
    auto clip = AnimationClip::load(clipName); // a missing clip is reported there
    if (clip) {
        // Must come before the name is stored, since this overload erases any name kept for the
        // slot. If the load fails, neither the old override nor its name changes.
        setOverride(slot, std::move(clip));
        m_overrideNames.insert_or_assign(std::string(slot), std::string(clipName));
    }
}

// Replaces the whole set rather than merging into it. Null clips are skipped, so m_overrides never
// holds a null entry.
void Animator::setOverrides(ClipOverrides overrides) {
    m_overrides.clear();
    m_overrideNames.clear();
    for (auto& [slot, clip] : overrides) {
        if (clip) {
            m_overrides.insert_or_assign(slot, std::move(clip));
        }
    }
}

void Animator::clearOverrides() {
    m_overrides.clear();
    m_overrideNames.clear();
}

// An override on the state's slot wins over the state's own clip. Returns null for a layer or
// state out of range, which lets callers pass a state of -1.
std::shared_ptr<const AnimationClip> Animator::clipOf(int layer, int state) const {
    if (!m_controller || layer < 0 || static_cast<std::size_t>(layer) >= m_controller->layers().size()) {
        return nullptr;
    }
    const AnimatorLayer& l = m_controller->layers()[static_cast<std::size_t>(layer)];
    if (state < 0 || static_cast<std::size_t>(state) >= l.states.size()) {
        return nullptr;
    }
    const AnimatorState& s = l.states[static_cast<std::size_t>(state)];
    if (const auto hit = m_overrides.find(s.slot); hit != m_overrides.end()) {
        return hit->second;
    }
    return s.clip;
}

// ---- state machine ----

float Animator::stateLength(int layer, int state) const {
    // The result is always above zero, so normalizedTime and exitTimeReached can divide by it.
    const auto clip = clipOf(layer, state);
    return clip && clip->length() > 0.0f ? clip->length() : 1.0f; // an empty state lasts a second
}

bool Animator::play(std::string_view state, int layer, float normalizedTime) {
    ensureController();
    if (layer < 0 || layer >= layerCount()) {
        return false;
    }
    // A layer number that passed the check implies a controller, because resetRuntime leaves
    // m_layers empty without one.
    const int index = m_controller->layers()[static_cast<std::size_t>(layer)].findState(state);
    if (index < 0) {
        log::warning("Animator on " + gameObject().name() + ": no state \"" + std::string(state) + "\"");
        return false;
    }
    LayerRuntime& l = m_layers[static_cast<std::size_t>(layer)];
    // A jump also ends a running fade, otherwise the old target would go on fading in over the new
    // state.
    l.fading = false;
    // Converts clip lengths to seconds: 0.5 in a 2 second clip starts at 1 second. The previous
    // time gets the same value, so exit points before the start do not count as just passed.
    const float t = (std::isfinite(normalizedTime) ? normalizedTime : 0.0f) * stateLength(layer, index);
    l.current = Playback{index, t, t};
    return true;
}

bool Animator::crossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    ensureController();
    if (layer < 0 || layer >= layerCount()) {
        return false;
    }
    const int index = m_controller->layers()[static_cast<std::size_t>(layer)].findState(state);
    if (index < 0) {
        log::warning("Animator on " + gameObject().name() + ": no state \"" + std::string(state) + "\"");
        return false;
    }
    // Negative or non-finite durations become 0, which startTransition treats as a jump.
    startTransition(layer, index, std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f,
                    std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
    return true;
}

// During a fade this is still the state being left. The new state takes over only when the fade
// ends, and isInState follows the same rule.
const std::string& Animator::currentStateName(int layer) const {
    if (!m_controller || layer < 0 || layer >= layerCount()) {
        return kNoName;
    }
    const int state = m_layers[static_cast<std::size_t>(layer)].current.state;
    return m_controller->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].name;
}

const std::string& Animator::nextStateName(int layer) const {
    if (!m_controller || !isInTransition(layer)) {
        return kNoName;
    }
    const int state = m_layers[static_cast<std::size_t>(layer)].next.state;
    return m_controller->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].name;
}

bool Animator::isInState(std::string_view state, int layer) const { return currentStateName(layer) == state; }

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && m_layers[static_cast<std::size_t>(layer)].fading;
}

// Not wrapped: the whole part counts finished loops, and in a clip that does not loop the value
// goes on rising past 1.
float Animator::normalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return 0.0f;
    }
    const Playback& p = m_layers[static_cast<std::size_t>(layer)].current;
    return p.time / stateLength(layer, p.state);
}

// Runs both states during a fade, so the incoming clip is already moving when it takes over. The
// fade counts dt without the state's own speed: with a duration of 0.25 and steps of 0.1 it ends
// on the third step, at 0.3.
void Animator::advance(int layer, float dt) {
    LayerRuntime& l = m_layers[static_cast<std::size_t>(layer)];
    const auto& states = m_controller->layers()[static_cast<std::size_t>(layer)].states;
    const auto step = [&](Playback& p) {
        p.previousTime = p.time;
        p.time += dt * states[static_cast<std::size_t>(p.state)].speed;
    };
    step(l.current);
    if (l.fading) {
        step(l.next);
        l.fadeElapsed += dt;
        if (l.fadeElapsed >= l.fadeDuration) {
            // The incoming state keeps its time and previous time, so playback carries on without
            // a jump and exit points are tested over the right span.
            l.current = l.next;
            l.fading = false;
        }
    }
}

// All conditions must hold, and an empty list holds at once, which suits transitions driven by
// exit time alone. Triggers are only read here; takeTransition clears them.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const TransitionCondition& c : t.conditions) {
        const float v = m_values[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
        case ConditionMode::If:
            holds = v != 0.0f;
            break;
        case ConditionMode::IfNot:
            holds = v == 0.0f;
            break;
        case ConditionMode::Equals:
            holds = v == c.threshold;
            break;
        case ConditionMode::NotEquals:
            holds = v != c.threshold;
            break;
        case ConditionMode::Greater:
            holds = v > c.threshold;
            break;
        case ConditionMode::Less:
            holds = v < c.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Tests whether the last step, from previousTime to time, has reached the exit point, measured in
// clip lengths.
bool Animator::exitTimeReached(const AnimatorTransition& t, int layer, const Playback& p) const {
    const float length = stateLength(layer, p.state);
    const float before = p.previousTime / length;
    const float now = p.time / length;
    const auto clip = clipOf(layer, p.state);
    if (!clip || !clip->isLooping()) {
        return now >= t.exitTime; // a finished clip waits for its conditions
    }
    // An exit time of 1 or more counts loops from the start of the state and is passed once: 2.5
    // fires half-way through the third loop. The other conditions must hold in that same frame.
    if (t.exitTime >= 1.0f) {
        return before < t.exitTime && now >= t.exitTime;
    }
    // Below 1 the exit point comes round again every loop.
    const float crossing = t.exitTime + std::floor(now - t.exitTime);
    // The crossing is the latest exit point at or before now. With exit time 0.75 and a step from
    // 1.7 to 1.8 it is 0.75 + floor(1.05) = 1.75, inside the step, so it fires. The next step,
    // from 1.8 to 1.9, finds 1.75 again, which is no longer past `before`.
    return crossing >= 0.0f && crossing > before && crossing <= now;
}

// Transitions are tried in list order and the first that fits is taken, so the order in the data
// is their priority. A trigger set during a fade stays set and can be used once the fade is over.
void Animator::takeTransition(int layer) {
    LayerRuntime& l = m_layers[static_cast<std::size_t>(layer)];
    if (l.fading) {
        return; // a cross-fade runs to its end before the next transition
    }
    for (const AnimatorTransition& t : m_controller->layers()[static_cast<std::size_t>(layer)].transitions) {
        if (t.from == AnimatorTransition::kAnyState) {
            // Without this check an any-state transition whose condition stays true would restart
            // its own target again and again.
            if (t.to == l.current.state && !t.canTransitionToSelf) {
                continue;
            }
        } else if (t.from != l.current.state) {
            continue;
        }
        if (t.hasExitTime && !exitTimeReached(t, layer, l.current)) {
            continue;
        }
        if (!conditionsHold(t)) {
            continue;
        }
        // Triggers are cleared only when their transition is taken, so a failed attempt leaves
        // them set. Layers share the values and run from 0 upwards, so a trigger used by a lower
        // layer already reads 0 in the layers above.
        for (const TransitionCondition& c : t.conditions) {
            if (m_controller->parameters()[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
                m_values[static_cast<std::size_t>(c.parameter)] = 0.0f; // used up
            }
        }
        startTransition(layer, t.to, t.duration, t.offset);
        return;
    }
}

void Animator::startTransition(int layer, int to, float duration, float normalizedOffset) {
    LayerRuntime& l = m_layers[static_cast<std::size_t>(layer)];
    // Only crossFade can arrive here during a fade, as takeTransition returns early while one is
    // running.
    if (l.fading) {
        l.current = l.next; // the state fading in becomes the one faded from
        l.fading = false;
    }
    const float t = normalizedOffset * stateLength(layer, to);
    const Playback next{to, t, t};
    // A zero duration switches at once. It also means that fadeDuration is above zero whenever
    // `fading` is set, which the division in poseLayers and moment needs.
    if (duration <= 0.0f) {
        l.current = next;
        return;
    }
    l.next = next;
    l.fading = true;
    l.fadeElapsed = 0.0f;
    l.fadeDuration = duration;
}

// ---- pose ----

int Animator::bindingFor(const std::string& path, AnimatedProperty property) {
    // Each pair of path and property gets a single binding, so clips that animate the same value
    // share an index and can be blended. The indices stay valid until rebind, because entries are
    // only appended.
    for (std::size_t i = 0; i < m_bindings.size(); ++i) {
        if (m_bindings[i].property == property && m_bindings[i].path == path) {
            return static_cast<int>(i);
        }
    }
    Binding b;
    b.path = path;
    b.property = property;
    b.rest = restDefault(property);
    Transform* target = nullptr;
    if (path.empty()) {
        target = &transform();
    } else if (GameObject* child = gameObject().findChild(path)) {
        target = &child->transform();
    }
    if (target) {
        b.target = target;
        // Read before this binding is first written, so it holds the pose the object had without
        // this animation.
        b.rest = read(*target, property);
    } else {
        b.missingReported = true;
        log::warning("Animator on " + gameObject().name() + ": no child \"" + path + "\" to animate");
    }
    // A binding without a target is added too: each curve still needs an index, and finding the
    // entry next time keeps the warning from repeating.
    m_bindings.push_back(std::move(b));
    return static_cast<int>(m_bindings.size() - 1);
}

// The map is keyed by address, and the entry holds the clip so that this address cannot be reused
// by another clip. Curve i of the clip writes to binding bindings[i].
const Animator::ClipBinding& Animator::bindingsFor(const std::shared_ptr<const AnimationClip>& clip) {
    if (const auto hit = m_clipBindings.find(clip.get()); hit != m_clipBindings.end()) {
        return hit->second;
    }
    ClipBinding cb;
    cb.clip = clip;
    for (const ClipCurve& c : clip->curves()) {
        cb.bindings.push_back(bindingFor(c.path, c.property));
    }
    // Keep the map small when many different clips come and go (a new dance every round).
    if (m_clipBindings.size() > 32) {
        // Only the lookup is dropped. m_bindings keeps its entries, so a clip that is bound again
        // finds the same indices and rest values.
        m_clipBindings.clear();
    }
    return m_clipBindings.emplace(clip.get(), std::move(cb)).first->second;
}

// Mixes one state into the layer's pose as a running weighted average, with m_layerCover holding
// the weight gathered so far for each binding.
void Animator::accumulateState(int layer, const Playback& p, float weight) {
    if (weight <= 0.0f) {
        return;
    }
    const auto clip = clipOf(layer, p.state);
    if (!clip) {
        return;
    }
    const ClipBinding& cb = bindingsFor(clip);
    for (std::size_t i = 0; i < cb.bindings.size(); ++i) {
        const auto b = static_cast<std::size_t>(cb.bindings[i]);
        const AnimValue v = clip->sample(i, p.time);
        const float cover = m_layerCover[b] + weight;
        // The first state to reach a binding is taken as it is. After a state at 0.7, one at 0.3
        // is blended in by 0.3 / 1.0. If only the second state animates the value, its pose stays
        // whole and the cover is 0.3, which poseLayers uses as its share.
        m_layerPose[b] = m_layerCover[b] <= 0.0f ? v : blend(m_bindings[b].property, m_layerPose[b], v, weight / cover);
        m_layerCover[b] = cover;
    }
}

void Animator::evaluate(float seconds) {
    if (Unattended::on() || !ensureController() || m_layers.empty() || !std::isfinite(seconds)) {
        return;
    }
    // A negative speed gives 0, so states hold still rather than run backwards.
    const float dt = std::max(0.0f, seconds * speed);
    for (int layer = 0; layer < layerCount(); ++layer) {
        // Time moves first, so exit times are tested against this frame's step. A state entered by
        // a transition shows its start offset this frame and begins to move in the next.
        advance(layer, dt);
        takeTransition(layer);
    }
    if (Unattended::on()) {
        return;
    }
    poseLayers(m_layers);
}

// Builds the pose from the given layers, one entry per controller layer, without changing them.
// Live playback and recorded moments both come through here.
void Animator::poseLayers(const std::vector<LayerRuntime>& layers) {
    // Bind every clip about to be sampled first, so the scratch arrays have their final size.
    for (int layer = 0; layer < layerCount(); ++layer) {
        const LayerRuntime& l = layers[static_cast<std::size_t>(layer)];
        if (const auto clip = clipOf(layer, l.current.state)) {
            bindingsFor(clip);
        }
        if (l.fading) {
            if (const auto clip = clipOf(layer, l.next.state)) {
                bindingsFor(clip);
            }
        }
    }
    const std::size_t n = m_bindings.size();
    m_pose.resize(n);
    for (std::size_t b = 0; b < n; ++b) {
        // Starting from rest on each call is what lets a value return to rest once no clip
        // animates it.
        m_pose[b] = m_bindings[b].rest;
    }
    const auto& layerDefs = m_controller->layers();
    for (int layer = 0; layer < layerCount(); ++layer) {
        const LayerRuntime& l = layers[static_cast<std::size_t>(layer)];
        const float weight = layer == 0 ? 1.0f : l.weight;
        if (weight <= 0.0f) {
            continue;
        }
        m_layerPose.assign(n, AnimValue(0.0f));
        m_layerCover.assign(n, 0.0f);
        // With a fade of 0.25 the outgoing state gets 0.75 and the incoming one 0.25.
        const float fade = l.fading ? std::clamp(l.fadeElapsed / l.fadeDuration, 0.0f, 1.0f) : 0.0f;
        accumulateState(layer, l.current, 1.0f - fade);
        if (l.fading) {
            accumulateState(layer, l.next, fade);
        }
        const bool additive = layerDefs[static_cast<std::size_t>(layer)].blending == LayerBlending::Additive;
        for (std::size_t b = 0; b < n; ++b) {
            // A value this layer does not animate keeps what the layers below gave it.
            if (m_layerCover[b] <= 0.0f) {
                continue;
            }
            // Coverage scales the layer's effect: at layer weight 0.5, a value animated only by a
            // state that is 0.3 faded in moves by 0.15 towards the layer's pose.
            const float amount = weight * std::min(1.0f, m_layerCover[b]);
            const AnimatedProperty property = m_bindings[b].property;
            m_pose[b] = additive ? addOnTop(property, m_pose[b], m_layerPose[b], amount)
                                 : blend(property, m_pose[b], m_layerPose[b], amount);
        }
    }
    writePose();
}

// Records state numbers and times, not clips, so a moment shown later uses the overrides in force
// at that time.
Animator::Moment Animator::moment() const {
    Moment m;
    const int n = std::min(static_cast<int>(m_layers.size()), Moment::MAX_LAYERS);
    m.layerCount = static_cast<std::int8_t>(n);
    for (int i = 0; i < n; ++i) {
        const LayerRuntime& l = m_layers[static_cast<std::size_t>(i)];
        Moment::Layer& out = m.layers[static_cast<std::size_t>(i)];
        out.state = static_cast<std::int16_t>(l.current.state);
        out.time = l.current.time;
        out.weight = l.weight;
        if (l.fading) {
            out.nextState = static_cast<std::int16_t>(l.next.state);
            out.nextTime = l.next.time;
            out.fade = std::clamp(l.fadeElapsed / l.fadeDuration, 0.0f, 1.0f);
        }
    }
    return m;
}

void Animator::showMoment(const Moment& _moment) {
    if (Unattended::on() || !ensureController() || m_layers.empty()) {
        return;
    }
    // A moment from another controller (or with fewer layers) keeps the live layers it lacks.
    m_shownLayers = m_layers;
    const auto& defs = m_controller->layers();
    const int n = std::min(static_cast<int>(_moment.layerCount), layerCount());
    for (int i = 0; i < n; ++i) {
        const Moment::Layer& in = _moment.layers[static_cast<std::size_t>(i)];
        const int states = static_cast<int>(defs[static_cast<std::size_t>(i)].states.size());
        // State numbers from a different controller may not exist here, so such a layer stays
        // live. A negative nextState is allowed and means that no fade was running.
        if (in.state < 0 || in.state >= states || in.nextState >= states) {
            continue;
        }
        LayerRuntime& l = m_shownLayers[static_cast<std::size_t>(i)];
        l.current = Playback{in.state, in.time, in.time};
        l.weight = in.weight;
        l.fading = in.nextState >= 0;
        l.next = Playback{in.nextState, in.nextTime, in.nextTime};
        // A duration of 1 makes poseLayers compute elapsed / duration as exactly the recorded
        // fade, for example 0.4 / 1.
        l.fadeDuration = 1.0f;
        l.fadeElapsed = in.fade;
    }
    poseLayers(m_shownLayers);
}

void Animator::repose() {
    if (!Unattended::on() && ensureController() && !m_layers.empty()) {
        poseLayers(m_layers);
    }
}

void Animator::writePose() {
    for (std::size_t b = 0; b < m_bindings.size(); ++b) {
        if (Transform* t = m_bindings[b].target.get()) {
            write(*t, m_bindings[b].property, m_pose[b]);
        }
    }
}

// Rest values go back first, because the next binding reads its rest from the transform and would
// otherwise take the animated pose for it. Both containers are cleared together, since the clip
// bindings hold indices into m_bindings.
void Animator::rebind() {
    for (const Binding& b : m_bindings) {
        if (Transform* t = b.target.get()) {
            write(*t, b.property, b.rest);
        }
    }
    m_bindings.clear();
    m_clipBindings.clear();
}

void Animator::describe(FieldVisitor& f) {
    f.field("controller", controllerName);
    f.field("speed", speed);
    f.field("unscaledTime", unscaledTime);
    // Only overrides set by clip name are listed, since clips given in code have no entry in
    // m_overrideNames.
    nlohmann::json names = nlohmann::json::object();
    for (const auto& [slot, clip] : m_overrideNames) {
        names[slot] = clip;
    }
    f.field("overrides", names);
    if (!names.is_object()) {
        log::error("Animator on " + gameObject().name() + ": overrides must map slot names to clip names");
        return;
    }
    for (const auto& [slot, clip] : names.items()) {
        if (!clip.is_string()) {
            log::error("Animator on " + gameObject().name() + ": override \"" + slot + "\" must name a clip");
            continue;
        }
        const auto known = m_overrideNames.find(slot);
        // Clips are loaded only for slots that are new or whose name changed, so describing an
        // unchanged animator reloads nothing.
        if (known == m_overrideNames.end() || known->second != clip.get<std::string>()) {
            setOverride(slot, clip.get<std::string>());
        }
    }
    // A NaN or infinite speed would make the time step unusable, so it falls back to normal speed.
    if (!std::isfinite(speed)) {
        speed = 1.0f;
    }
}

} // namespace engine
