#pragma once
// The big sweeping labels of a goal or a won match: one label sweeps down the screen and its
// mirror sweeps up, so players at either end of the device can read them. A goal sweep takes
// the scorer's colour; the victory sweep reads "RED WINS" or "BLUE WINS" (and shows nothing
// when the match has no winner).
#include "match/TeamID.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class UiLabel;
class UiTweenPosition;
} // namespace engine

class ScoreCheerEffects : public engine::Component {
public:
    enum class EffectEventTrigger { DEFAULT = 0, OnGoal = 1, OnVictory = 2 };
    static constexpr float VICTORY_DURATION = 8.0f;

    EffectEventTrigger triggerOnEvent = EffectEventTrigger::DEFAULT;
    engine::Ref<engine::GameObject> labelObject;
    engine::Ref<engine::GameObject> labelObjectMirrored;
    engine::Ref<engine::UiLabel> label;
    engine::Ref<engine::UiLabel> labelMirrored;
    engine::Ref<engine::UiTweenPosition> tween;
    engine::Ref<engine::UiTweenPosition> tweenMirrored;
    engine::Color blue{0.2f, 0.5f, 1.0f, 1.0f};
    engine::Color red{1.0f, 0.25f, 0.25f, 1.0f};
    float duration = 2.0f;

    // Builds both tweens: one label from just past the top edge to just past the bottom, the
    // mirror the other way, on game time.
    void setupEffect();
    // Both sweeps from their beginning.
    void playEffect();
    void onGoal(TeamID _whodunnit);

    void onEnable() override;
    void onDisable() override;
    void describe(engine::FieldVisitor& f) override;

private:
    engine::UiTweenPosition* makeTween(engine::GameObject& _object, const glm::vec3& _from, const glm::vec3& _to);
    void colourLabels(const engine::Color& _colour);
    void showLabels(bool _shown);
};
