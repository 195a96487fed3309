#pragma once
// Start-up hooks whose subsystems are not built yet. Each does the least that keeps the app
// running (mostly a log line at info level) and is replaced by the real call as its subsystem
// lands. Keep them all here so the list of what is still missing stays in one place. Landed so far:
// graphics quality, display metrics, touch areas, audio, themes, teams, clip overrides, shader
// set-up, ball template, effect library, and the UI helpers below.
//
// Steps done by subsystems above the application frame go straight to their code: the subsystem
// hands its call in once, from its own .cpp, so start-up never includes it:
//   const startup::Provided audioAtStartUp{startup::Step::audio, &AudioManager::init};
// Each step is a HandIn slot (util/HandIn.h); a step nobody provides logs
// "start-up: <what> not built yet, skipped".
#include "engine/core/Event.h"

namespace engine {
class GameObject;
}

namespace startup {

enum class Step {
    touchAreasAndKeyBindings,
    audio,
    themeManager,
    teams,
    effectLibrary,
    screenshotService,
    animationClipOverrides,
    shaderSetup,
    ballTemplate,
    ratePrompt,
};

// Hands in the call that does `_step`; a second call for the same step replaces the first.
struct Provided {
    Provided(Step _step, void (*_call)());
};

// Hands in the display metrics step, which gets the menu UI's root object (may be none).
struct ProvidedDisplayMetrics {
    explicit ProvidedDisplayMetrics(void (*_call)(engine::GameObject*));
};

// The transition cover's fullHiddenEvent (FillUnfillSprite raises it): raised once the screen
// is fully covered during a state change.
engine::Event<>& transitionCoverFullHiddenEvent();

// Graphics quality: apply the stored quality level (GameQuality::initLevel).
void applyStoredQualityLevel();
// Compile the listed shader variants now (splash scene's shadersToWarmup).
void warmUpShaders(engine::GameObject* _shaderCollection);
// Unlock the mouse cursor and make it visible.
void unlockAndShowCursor();
// Display-size service: take the UI root and compute the display metrics.
void initDisplayMetrics(engine::GameObject* _uiRoot);
// Touch areas and key bindings of the seats.
void initTouchAreasAndKeyBindings();
// Audio manager.
void initAudio();
// Theme manager (colour palettes).
void initThemeManager();
// Teams::loadTeams.
void loadTeams();
// Effect library ("Effects/Effectlibrary").
void initEffectLibrary();
// Screenshot service.
void initScreenshotService();
// Replacement animation clips of the characters (ReplacementClips::Init).
void initAnimationClipOverrides();
// Shader set-up of the themes.
void initShaderSetup();
// Cache the ball template ("Game/Ball" or "Game/BallLow") with the physics settings applied.
void cacheBallTemplate();
// App-rating prompt (RatePrompt).
void setUpRatePrompt();

// UI toolkit: activate a widget tree and refresh its widgets.
void activateUi(engine::GameObject& _container);
// UI toolkit: reposition the children of a grid now.
void repositionGrid(engine::GameObject& _grid);
// UI toolkit: width of a widget in UI units (0 for an object without a widget).
float widgetWidth(const engine::GameObject& _widget);

} // namespace startup
