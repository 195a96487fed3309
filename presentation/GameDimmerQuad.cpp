/*
 * Fades a quad's material from clear to the palette's alpha. initialize, run by a scene action,
 * subscribes to deaths and palette changes; beginFade, reached by a death or by startFadeIn, only
 * resets the tween state, and update then moves the alpha each frame until the tween ends. The
 * palette's alpha, held in maxAlpha, is the ceiling of the fade.
 */
#include "presentation/GameDimmerQuad.h"

#include "app/EventManager.h"
#include "presentation/ColorPalette.h"
#include "presentation/ThemeManager.h"
#include "util/CurveField.h"
#include "util/SceneActions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

BB_REGISTER_COMPONENT(GameDimmerQuad)

namespace {
const bool kActions = SceneActions::add("initialize", &GameDimmerQuad::initialize);
} // namespace

void GameDimmerQuad::describe(engine::FieldVisitor& f) {
    (void)kActions;
    curveField(f, "fadeInCurve", fadeInCurve, "GameDimmerQuad");
    f.field("myRenderer", myRenderer);
}

void GameDimmerQuad::initialize() {
    s_instance = this;
    if (!myRenderer) {
        myRenderer = gameObject().getComponent<engine::MeshRenderer>();
    }
    // Removing before adding keeps a second initialize from subscribing twice.
    EventManager::StopListening(VelkorEvent::PlayerDeath, this, &GameDimmerQuad::beginFade);
    EventManager::StartListening(VelkorEvent::PlayerDeath, this, &GameDimmerQuad::beginFade);
    ThemeManager::paletteChangedEvent.remove(this, &GameDimmerQuad::themeSetup);
    ThemeManager::paletteChangedEvent.add(this, &GameDimmerQuad::themeSetup);
    themeSetup(ThemeManager::currentPalette());
}

void GameDimmerQuad::themeSetup(const ColorPalette& _palette) {
    color = _palette.transparentBackground();
    maxAlpha = color.a;
    applyColor();
}

void GameDimmerQuad::startFadeIn() {
    if (GameDimmerQuad* quad = Instance()) {
        quad->beginFade();
    }
}

// Calling it during a running fade starts again from zero, as a second death would.
void GameDimmerQuad::beginFade() {
    fadeInDuration = FADE_IN_SECONDS;
    tweenStartTime = engine::Time::time();
    tweenAmount = 0.0f;
    activeTween = true;
}

void GameDimmerQuad::update() {
    if (!activeTween) {
        return;
    }
    const float elapsed = engine::Time::time() - tweenStartTime;
    // With 2 of 8 seconds gone the amount is 0.25; on the default linear curve a palette alpha of
    // 0.6 then gives 0.15. The comparison comes first, so a zero duration ends at once without a
    // division.
    tweenAmount = elapsed >= fadeInDuration ? 1.0f : elapsed / fadeInDuration;
    color.a = maxAlpha * fadeInCurve.evaluate(tweenAmount);
    applyColor();
    // Ends the tween only after the colour is applied, so the last frame writes the curve's end
    // value.
    if (tweenAmount >= 1.0f) {
        activeTween = false;
    }
}

void GameDimmerQuad::applyColor() {
    if (engine::MeshRenderer* quad = myRenderer.get()) {
        if (engine::Material* material = quad->material()) {
            material->setColor("_Color", color);
        }
    }
}

void GameDimmerQuad::onDestroy() {
    EventManager::StopListening(VelkorEvent::PlayerDeath, this, &GameDimmerQuad::beginFade);
    ThemeManager::paletteChangedEvent.remove(this, &GameDimmerQuad::themeSetup);
    if (s_instance == this) {
        s_instance.reset();
    }
}
