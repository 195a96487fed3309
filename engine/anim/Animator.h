#pragma once
// Plays an AnimatorController on this object's children: parameters drive its state graph,
// layers mix on top of each other by weight, and clip slots can be given other clips at run
// time (a character draws new celebration clips every round).
//
// Template data: { "type": "Animator", "controller": "Character", "speed": 1,
//                  "unscaledTime": false, "overrides": {"Dance": "Character/Bump"} }
//
// Each frame (late update, after the game has set its parameters) the Animator advances its
// states, takes at most one transition per layer and writes the blended pose into the child
// transforms its clips name. A value that no playing clip animates goes back to the rest value
// it had when the Animator first touched it.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

// Slot name -> the clip that plays in place of the slot's own.
using ClipOverrides = std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>;

class Animator : public Component {
public:
    std::string controllerName; // loaded on first use when no controller was given in code
    float speed = 1.0f;
    bool unscaledTime = false; // menus animate while the game is paused

    Animator();
    ~Animator() override;

    // Starts the controller afresh: default states, default parameter values, layer weights
    // from the data. Overrides stay.
    void setController(std::shared_ptr<const AnimatorController> controller);
    void setController(std::string_view name);
    const std::shared_ptr<const AnimatorController>& controller() const;

    // Stable ids of names, for callers that keep ids (same as animatorHash).
    static int stringToHash(std::string_view name) { return animatorHash(name); }

    // Parameters by name or id. Unknown names and wrong types are reported once each and ignored.
    void setBool(std::string_view name, bool value);
    void setBool(int id, bool value);
    bool getBool(std::string_view name) const;
    bool getBool(int id) const;
    void setInteger(std::string_view name, int value);
    void setInteger(int id, int value);
    int getInteger(std::string_view name) const;
    int getInteger(int id) const;
    void setFloat(std::string_view name, float value);
    void setFloat(int id, float value);
    float getFloat(std::string_view name) const;
    float getFloat(int id) const;
    void setTrigger(std::string_view name);
    void setTrigger(int id);
    void resetTrigger(std::string_view name);
    void resetTrigger(int id);
    bool hasParameter(std::string_view name) const;

    int layerCount() const;
    int layerIndex(std::string_view name) const; // -1 if none
    // Clamped to 0..1; layer 0 always plays at full weight.
    void setLayerWeight(int layer, float weight);
    float layerWeight(int layer) const;

    // Clip slots. A null clip removes the override.
    void setOverride(std::string_view slot, std::shared_ptr<const AnimationClip> clip);
    void setOverride(std::string_view slot, std::string_view clipName);
    void setOverrides(ClipOverrides overrides);
    void clearOverrides();
    const ClipOverrides& overrides() const { return m_overrides; }
    // The clip a state plays now (its override or its own), nullptr for an empty state.
    std::shared_ptr<const AnimationClip> clipOf(int layer, int state) const;

    // Jumps to a state at once / fades into it over `seconds`; false if there is no such state.
    bool play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    bool crossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0.0f);

    const std::string& currentStateName(int layer = 0) const;
    bool isInState(std::string_view state, int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    // The state fading in during a transition ("" when none).
    const std::string& nextStateName(int layer = 0) const;
    // Time in the current state in clip lengths (1.5: half-way through the second loop).
    float normalizedTime(int layer = 0) const;

    // Advances by `seconds` (times `speed`) and writes the pose; what every late update does.
    void evaluate(float seconds);

    // What the layers play at one moment: enough to draw that moment's pose again later. Fixed
    // size, so a recording of many moments allocates nothing per frame.
    struct Moment {
        static constexpr int MAX_LAYERS = 4;
        struct Layer {
            std::int16_t state = -1;
            std::int16_t nextState = -1;
            float time = 0.0f;
            float nextTime = 0.0f;
            float fade = 0.0f; // 0..1 of the way into nextState; 0 when not fading
            float weight = 1.0f;
        };
        std::array<Layer, MAX_LAYERS> layers{};
        std::int8_t layerCount = 0;
    };
    // The moment shown now (layers past MAX_LAYERS are left out).
    Moment moment() const;
    // Writes the pose of an earlier moment; the live states carry on untouched.
    void showMoment(const Moment& _moment);
    // Writes the live pose again without advancing (after showMoment).
    void repose();
    // While the run is unattended (engine::Unattended) animators stand still: no time passes, no
    // transition is taken, no pose is written; parameters still take their values. Nothing in
    // play reads an animator's state.
    // Forgets which transforms the clips name (after children were added, renamed or re-parented).
    void rebind();

    void awake() override;
    void lateUpdate() override;
    void describe(FieldVisitor& f) override;

private:
    struct Playback {
        int state = -1;
        float time = 0.0f; // seconds into the state
        float previousTime = 0.0f;
    };
    struct LayerRuntime {
        Playback current;
        Playback next; // fading in while fadeDuration > 0
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        bool fading = false;
        float weight = 1.0f;
    };
    struct Binding {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        Ref<Transform> target;
        AnimValue rest{0.0f};
        bool missingReported = false;
    };
    struct ClipBinding {
        std::shared_ptr<const AnimationClip> clip; // held so its address stays unique
        std::vector<int> bindings;                // per curve: index into m_bindings
    };

    bool ensureController();
    void resetRuntime();
    int parameterIndex(int id, AnimatorParameterType type, std::string_view shownName) const;
    void setValue(int id, AnimatorParameterType type, float value, std::string_view shownName);
    float value(int id, AnimatorParameterType type, std::string_view shownName) const;
    float stateLength(int layer, int state) const;
    void advance(int layer, float dt);
    void takeTransition(int layer);
    bool conditionsHold(const AnimatorTransition& t) const;
    bool exitTimeReached(const AnimatorTransition& t, int layer, const Playback& p) const;
    void startTransition(int layer, int to, float duration, float normalizedOffset);
    const ClipBinding& bindingsFor(const std::shared_ptr<const AnimationClip>& clip);
    int bindingFor(const std::string& path, AnimatedProperty property);
    void accumulateState(int layer, const Playback& p, float weight);
    void poseLayers(const std::vector<LayerRuntime>& layers);
    void writePose();

    std::shared_ptr<const AnimatorController> m_controller;
    std::string m_loadedName;
    std::vector<float> m_values; // per controller parameter
    std::vector<LayerRuntime> m_layers;
    ClipOverrides m_overrides;
    std::map<std::string, std::string, std::less<>> m_overrideNames; // as authored, for describe()
    std::vector<Binding> m_bindings;
    std::map<const AnimationClip*, ClipBinding> m_clipBindings;
    // Per frame scratch: the pose being built and one layer's share of it.
    std::vector<AnimValue> m_pose;
    std::vector<AnimValue> m_layerPose;
    std::vector<float> m_layerCover;
    std::vector<LayerRuntime> m_shownLayers; // showMoment's scratch
    mutable std::vector<std::string> m_reported; // names already complained about
};

} // namespace engine
