#include "app/StartupPlaceholders.h"

#include "app/ScreenSizeFollower.h"

#include "audio/AudioManager.h"
#include "input/TouchAreas.h"
#include "match/Teams.h"
#include "persistence/GameQuality.h"
#include "physics/PhysicsBall.h"
#include "presentation/ReplacementClips.h"
#include "presentation/SetShaders.h"
#include "presentation/ThemeManager.h"
#include "uikit/DisplaySize.h"
#include "uikit/FillUnfillSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiWidget.h"

#include <string_view>

namespace startup {
namespace {
void pending(std::string_view what) {
    engine::log::info(std::string("start-up: ") + std::string(what) + " not built yet, skipped");
}
} // namespace

engine::Event<>& transitionCoverFullHiddenEvent() { return FillUnfillSprite::fullHiddenEvent; }

void applyStoredQualityLevel() { GameQuality::initLevel(); }
void warmUpShaders(engine::GameObject* _shaderCollection) {
    if (_shaderCollection) {
        pending("shader warm-up");
    }
}
void unlockAndShowCursor() {
    engine::Screen::setCursorLocked(false);
    engine::Screen::setCursorVisible(true);
}
void initDisplayMetrics(engine::GameObject* _uiRoot) {
    DisplaySize& display = DisplaySize::instance();
    engine::UiRoot* root = _uiRoot ? _uiRoot->getComponent<engine::UiRoot>() : nullptr;
    display.uiRoot = root ? root : engine::UiRoot::main();
    display.CalculateSize();
    ScreenSizeFollower::ensure();
}
void initTouchAreasAndKeyBindings() { TouchAreas::initialize(); }
void initAudio() { AudioManager::init(); }
void initThemeManager() { ThemeManager::initialize(); }
void loadTeams() { Teams::loadTeams(); }
void initEffectLibrary() { pending("effect library"); }
void initScreenshotService() { pending("screenshot service"); }
void initAnimationClipOverrides() { ReplacementClips::Init(); }
void initShaderSetup() { SetShaders::Initialize(); }
void cacheBallTemplate() { PhysicsBall::cacheBallTemplate(); }
void setUpRatePrompt() { pending("rate prompt"); }

void activateUi(engine::GameObject& _container) {
    _container.setActive(true);
    if (engine::UiWidget* widget = _container.getComponent<engine::UiWidget>()) {
        widget->updateAnchors();
    }
}
void repositionGrid(engine::GameObject& _grid) {
    if (engine::UiGrid* grid = _grid.getComponent<engine::UiGrid>()) {
        grid->reposition();
    }
}
float widgetWidth(const engine::GameObject& _widget) {
    const engine::UiWidget* widget = _widget.getComponent<engine::UiWidget>();
    return widget ? widget->width : 0.0f;
}

} // namespace startup
