/*
 * Moves a sprite's fill amount up and down in two phases. Enabling works out the speed and starts
 * from empty; update then advances the fill, and at either limit it snaps to the exact value,
 * switches phase and flips the fill direction.
 */
#include "uikit/WaitSpinnerUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSprite.h"

BB_REGISTER_COMPONENT(WaitSpinnerUI)

void WaitSpinnerUI::onEnable() {
    if (durationSource == SpinnerDurationSource::ResumeDelay) {
        duration = RESUME_DELAY;
    }
    // A duration of 3 s gives a third of the ring per second, so filling and emptying take 6 s
    // together. A duration of zero or less leaves the ring standing at empty.
    speed = duration > 0.0f ? 1.0f / duration : 0.0f;
    fillPhase = FillPhase::Filling;
    setFill(0.0f, true);
}

void WaitSpinnerUI::update() {
    engine::UiSprite* sprite = filledSprite.get();
    if (!sprite) {
        return;
    }
    const float step = speed * engine::Time::unscaledDeltaTime();
    if (fillPhase == FillPhase::Filling) {
        sprite->fillAmount += step;
        if (sprite->fillAmount >= 1.0f) {
            fillPhase = FillPhase::Emptying;
            // Any overshoot is dropped: a step that reaches 1.04 is set back to 1.
            setFill(1.0f, false);
        }
    } else {
        sprite->fillAmount -= step;
        if (sprite->fillAmount <= 0.0f) {
            fillPhase = FillPhase::Filling;
            setFill(0.0f, true);
        }
    }
}

void WaitSpinnerUI::setFill(float _amount, bool _invert) {
    if (engine::UiSprite* sprite = filledSprite.get()) {
        sprite->fillAmount = _amount;
        sprite->invert = _invert;
    }
}

void WaitSpinnerUI::describe(engine::FieldVisitor& f) {
    f.field("filledSprite", filledSprite);
    f.field("durationSource", durationSource);
    f.field("duration", duration);
    f.field("speed", speed);
    f.field("fillPhase", fillPhase);
}
