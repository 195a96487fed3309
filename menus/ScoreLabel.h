#pragma once
// The two team scores of the match screen. A second after a round ends, a score that changed
// slams in from five times its size with sparks in its team's colour and the slam sound; a reset
// puts both back to 0 at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>

class LabelEffectObject;
namespace engine {
class UiLabel;
}

class ScoreLabel : public engine::Component {
public:
    static constexpr float UPDATE_DELAY = 1.0f;
    static constexpr float SLAM_DURATION = 0.3f;
    static constexpr float SLAM_FROM_SCALE = 5.0f;

    engine::Ref<engine::UiLabel> labelTeam1;
    engine::Ref<engine::UiLabel> labelTeam2;
    int lastShownTeam1Score = 0;
    int lastShownTeam2Score = 0;
    std::function<float(float)> curve;
    engine::Ref<LabelEffectObject> latest;

    void onRoundEnd();
    void onReset();
    void updateWithTween();
    void onTweenFinish();

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ScoreLabel"; }

private:
    void initialize();
    void tween(engine::UiLabel& _label);
    void showStored();
    engine::Routine delayedUpdate();

    engine::RoutineHandle m_pending;
};
