#include "app/StartupPlaceholders.h"

#include "audio/AudioManager.h"
#include "input/TouchAreas.h"
#include "match/Teams.h"
#include "persistence/GameQuality.h"
#include "physics/PhysicsBall.h"
#include "presentation/ReplacementClips.h"
#include "presentation/SetShaders.h"
#include "presentation/ThemeManager.h"
#include "services/RatePrompt.h"
#include "services/VelkorScreenshot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

#include <string_view>

namespace startup {
namespace {
void pending(std::string_view what) {
    engine::log::info(std::string("start-up: ") + std::string(what) + " not built yet, skipped");
}
} // namespace

engine::Event<>& transitionCoverFullHiddenEvent() {
    static engine::Event<> fullHidden;
    return fullHidden;
}

void applyStoredQualityLevel() { GameQuality::initLevel(); }
void warmUpShaders(engine::GameObject* _shaderCollection) {
    // Headless runs draw nothing, so there is nothing to compile.
    if (_shaderCollection) {
        if (engine::RenderSystem* renderer = engine::RenderSystem::current()) {
            renderer->warmUp();
        }
    }
}
void unlockAndShowCursor() {
    engine::Screen::setCursorLocked(false);
    engine::Screen::setCursorVisible(true);
}
void initDisplayMetrics(engine::GameObject*) { pending("display metrics"); }
void initTouchAreasAndKeyBindings() { TouchAreas::initialize(); }
void initAudio() { AudioManager::init(); }
void initThemeManager() { ThemeManager::initialize(); }
void loadTeams() { Teams::loadTeams(); }
void initEffectLibrary() { pending("effect library"); }
void initScreenshotService() { VelkorScreenshot::initialize(); }
void initAnimationClipOverrides() { ReplacementClips::Init(); }
void initShaderSetup() { SetShaders::Initialize(); }
void cacheBallTemplate() { PhysicsBall::cacheBallTemplate(); }
void setUpRatePrompt() { RatePrompt::initialize(); }

void activateUi(engine::GameObject& _container) {
    _container.setActive(true);
}
void repositionGrid(engine::GameObject&) {}
float widgetWidth(const engine::GameObject&) {
    return 256.0f;
}

} // namespace startup
