/*
 * Fades a dimming sprite up to a stored full alpha when the player dies. Setup stores that alpha
 * and makes this object the shared instance; the event then starts a coroutine on the instance,
 * which writes the alpha frame by frame until progress reaches 1. A theme change replaces the
 * stored alpha, so the fade follows the palette.
 */
#include "uikit/VelkorTransparentBackground.h"

#include "app/EventManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSprite.h"

#include <algorithm>

BB_REGISTER_COMPONENT(VelkorTransparentBackground)

void VelkorTransparentBackground::initialize() {
    s_instance = this;
    if (const engine::UiSprite* s = sprite.get()) {
        maxAlpha = s->color.a;
    }
    // The listener goes through the shared instance and captures nothing; this is just the key by
    // which onDestroy removes it.
    EventManager::StartListening(VelkorEvent::PlayerDeath, static_cast<const engine::Component*>(this),
                                 [] { startFadeIn(); });
}

void VelkorTransparentBackground::startFadeIn() {
    VelkorTransparentBackground* background = Instance();
    if (!background) {
        return;
    }
    background->fadeInDuration = FADE_IN_SECONDS;
    background->tweenStartTime = engine::Time::time();
    // An earlier fade is stopped so that two coroutines do not write the same alpha. A repeated
    // call starts again from progress 0.
    background->stopRoutine(background->m_activeTween);
    background->m_activeTween = background->startRoutine(background->fade());
}

float VelkorTransparentBackground::tweenAmountFromTime(float _duration) const {
    if (_duration <= 0.0f) {
        return 1.0f;
    }
    // With a duration of 8 s, 2 s after the start gives 0.25, and later than 8 s stays at 1.
    return std::clamp((engine::Time::time() - tweenStartTime) / _duration, 0.0f, 1.0f);
}

float VelkorTransparentBackground::curveAt(float _t) {
    // The curve is built on first use and kept; describe drops it because a visitor may have
    // replaced the keys.
    if (!m_curve) {
        m_curve = fadeInCurve.is_null() || fadeInCurve.empty()
                      ? AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f)
                      : AnimationCurve::fromJson(fadeInCurve, "VelkorTransparentBackground.fadeInCurve");
    }
    return m_curve->evaluate(_t);
}

engine::Routine VelkorTransparentBackground::fade() {
    while (true) {
        tweenAmount = tweenAmountFromTime(fadeInDuration);
        if (engine::UiSprite* s = sprite.get()) {
            s->color.a = maxAlpha * curveAt(tweenAmount);
        }
        // Tested after the write, so the sprite gets its value for progress 1 before the loop
        // ends.
        if (tweenAmount >= 1.0f) {
            break;
        }
        co_await engine::wait::nextFrame();
    }
}

void VelkorTransparentBackground::themeSetup(const ColorPalette& _palette) {
    if (engine::UiSprite* s = sprite.get()) {
        s->color = _palette.transparentBackground();
        // The palette's alpha is the new full strength, which a running fade scales from at its
        // next step.
        maxAlpha = s->color.a;
    }
}

void VelkorTransparentBackground::resetForNewRun() { s_instance.reset(); }

void VelkorTransparentBackground::onDestroy() {
    EventManager::StopListening(VelkorEvent::PlayerDeath, static_cast<const void*>(this));
    // Another background may have taken the slot since, so only its current holder empties it.
    if (s_instance == this) {
        s_instance.reset();
    }
}

void VelkorTransparentBackground::describe(engine::FieldVisitor& f) {
    VelkorUIBackground::describe(f);
    f.field("fadeInCurve", fadeInCurve);
    m_curve.reset();
    f.field("fadeInDuration", fadeInDuration);
}
