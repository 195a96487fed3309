/*
 * Runs a routine that raises a fill amount from 0 to 1 and copies it to a sprite each frame. It
 * counts unscaled time, so slowing or pausing game time does not hold it up.
 */
#include "uikit/FillSpriteByTime.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSprite.h"

#include <algorithm>

BB_REGISTER_COMPONENT(FillSpriteByTime)

void FillSpriteByTime::restart(float _duration) {
    // Without this an older fill would go on writing to the same amount.
    stop();
    fillAmount = 0.0f;
    apply();
    m_routine = startRoutine(fill(_duration));
}

engine::Routine FillSpriteByTime::fill(float _duration) {
    float left = _duration;
    // A duration of 0 skips the loop, and with it the division by _duration.
    while (left > 0.0f) {
        left -= engine::Time::unscaledDeltaTime();
        // With 0.5 s left of 2 s this gives 0.75. The last step can take the time left below zero,
        // hence the upper limit.
        fillAmount = std::min(1.0f, 1.0f - left / _duration);
        apply();
        co_await engine::wait::nextFrame();
    }
    fillAmount = 1.0f;
    apply();
}

void FillSpriteByTime::stop() { stopRoutine(m_routine); }

void FillSpriteByTime::show() { gameObject().setActive(true); }

void FillSpriteByTime::hide() { gameObject().setActive(false); }

void FillSpriteByTime::apply() {
    if (engine::UiSprite* sprite = filledSprite.get()) {
        sprite->fillAmount = fillAmount;
    }
}

void FillSpriteByTime::describe(engine::FieldVisitor& f) {
    f.field("filledSprite", filledSprite);
    f.field("fillAmount", fillAmount);
}
