#pragma once
// Slides a button's background between a hidden and a visible marker along a curve (game time).
#include "util/AnimationCurve.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace engine {
class UiWidget;
}

class ButtonBGTween : public engine::Component {
public:
    engine::Ref<engine::GameObject> hiddenPoint;
    engine::Ref<engine::GameObject> visiblePoint;
    engine::Ref<engine::GameObject> movingTransform;
    // Authored keys; linear 0..1 when none.
    nlohmann::json lerpCurve;
    float currentValue = 0.0f; // 0 hidden .. 1 visible
    float tweenTime = 0.0f;
    float tweenDuration = 0.25f;
    engine::Ref<engine::UiWidget> widget;

    // From hidden to visible, unless a tween-in is already running.
    void tweenIn();
    // Always again from fully visible to hidden.
    void tweenOut();
    void setInViewImmediate();
    void setHiddenOutImmediate();
    bool isTweeningIn() const { return m_tweeningIn && m_currentTween.isRunning(); }

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ButtonBGTween"; }

private:
    void place();
    engine::Routine step(bool _in);
    float curveAt(float _t);

    engine::RoutineHandle m_currentTween;
    bool m_tweeningIn = false;
    std::optional<AnimationCurve> m_curve;
};
