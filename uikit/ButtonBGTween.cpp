/*
 * Keeps a progress value from 0 (hidden) to 1 (visible) and turns it into a position between two
 * marker objects. tweenIn() and tweenOut() reset the progress and start step() as a routine, which
 * advances it each frame and calls place(). The two immediate setters stop that routine and place
 * the object once. All four share one routine handle, so the old tween is stopped before the
 * progress is used anew.
 */
#include "uikit/ButtonBGTween.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiWidget.h"

#include <glm/common.hpp>

BB_REGISTER_COMPONENT(ButtonBGTween)

float ButtonBGTween::curveAt(float _t) {
    // Built on first use and then kept, so the keys are not parsed on every frame of a tween.
    if (!m_curve) {
        m_curve = lerpCurve.is_null() || lerpCurve.empty() ? AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f)
                                                           : AnimationCurve::fromJson(lerpCurve, "ButtonBGTween.lerpCurve");
    }
    return m_curve->evaluate(_t);
}

void ButtonBGTween::place() {
    engine::GameObject* moving = movingTransform.get();
    const engine::GameObject* hidden = hiddenPoint.get();
    const engine::GameObject* visible = visiblePoint.get();
    if (!moving || !hidden || !visible) {
        return;
    }
    // Both ends are read anew each time, so moving markers are followed. With x at 0 and 200 and a
    // linear curve, a value of 0.25 gives x = 50.
    moving->transform().setPosition(
        glm::mix(hidden->transform().position(), visible->transform().position(), curveAt(currentValue)));
}

void ButtonBGTween::tweenIn() {
    if (isTweeningIn()) {
        return;
    }
    currentValue = 0.0f;
    tweenTime = 0.0f;
    stopRoutine(m_currentTween);
    m_tweeningIn = true;
    m_currentTween = startRoutine(step(true));
    setEnabled(true);
}

void ButtonBGTween::tweenOut() {
    tweenTime = 0.0f;
    currentValue = 1.0f;
    stopRoutine(m_currentTween);
    m_tweeningIn = false;
    m_currentTween = startRoutine(step(false));
    setEnabled(true);
}

engine::Routine ButtonBGTween::step(bool _in) {
    while (true) {
        co_await engine::wait::nextFrame();
        tweenTime += engine::Time::deltaTime();
        // The end value is set exactly because the last frame usually overshoots. With 0.25 s and
        // frames of 0.1 s, progress runs 0.4, 0.8, then 1.
        if (tweenTime >= tweenDuration) {
            currentValue = _in ? 1.0f : 0.0f;
            place();
            break;
        }
        const float t = tweenDuration > 0.0f ? tweenTime / tweenDuration : 1.0f;
        currentValue = _in ? t : 1.0f - t;
        place();
    }
}

void ButtonBGTween::setInViewImmediate() {
    stopRoutine(m_currentTween);
    currentValue = 1.0f;
    place();
}

void ButtonBGTween::setHiddenOutImmediate() {
    stopRoutine(m_currentTween);
    currentValue = 0.0f;
    place();
}

void ButtonBGTween::awake() {
    if (engine::UiWidget* w = widget.get()) {
        w->resetAnchors(); // moved freely from now on
    }
}

void ButtonBGTween::describe(engine::FieldVisitor& f) {
    f.field("hiddenPoint", hiddenPoint);
    f.field("visiblePoint", visiblePoint);
    f.field("movingTransform", movingTransform);
    f.field("lerpCurve", lerpCurve);
    f.field("tweenDuration", tweenDuration);
    f.field("widget", widget);
    // The visitor may have replaced lerpCurve, so the cached curve is dropped and curveAt() builds
    // it again.
    m_curve.reset();
}
