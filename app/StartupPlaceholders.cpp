#include "app/StartupPlaceholders.h"

#include "persistence/GameQuality.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiWidget.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace startup {
namespace {
void pending(std::string_view what) {
    engine::log::info(std::string("start-up: ") + std::string(what) + " not built yet, skipped");
}

constexpr std::size_t STEP_COUNT = static_cast<std::size_t>(Step::ratePrompt) + 1;

// Filled while the program's statics are made, before main; constant after.
std::array<void (*)(), STEP_COUNT>& provided() {
    static std::array<void (*)(), STEP_COUNT> calls{};
    return calls;
}

constexpr std::size_t OBJECT_STEP_COUNT = static_cast<std::size_t>(ObjectStep::displayMetrics) + 1;

std::array<void (*)(engine::GameObject*), OBJECT_STEP_COUNT>& providedForObject() {
    static std::array<void (*)(engine::GameObject*), OBJECT_STEP_COUNT> calls{};
    return calls;
}

void run(Step _step, std::string_view _what) {
    if (void (*call)() = provided()[static_cast<std::size_t>(_step)]) {
        call();
    } else {
        pending(_what);
    }
}
} // namespace

Provided::Provided(Step _step, void (*_call)()) { provided()[static_cast<std::size_t>(_step)] = _call; }

ProvidedForObject::ProvidedForObject(ObjectStep _step, void (*_call)(engine::GameObject*)) {
    providedForObject()[static_cast<std::size_t>(_step)] = _call;
}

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
void initDisplayMetrics(engine::GameObject* _uiRoot) {
    if (void (*call)(engine::GameObject*) = providedForObject()[static_cast<std::size_t>(ObjectStep::displayMetrics)]) {
        call(_uiRoot);
    } else {
        pending("display metrics");
    }
}
void initTouchAreasAndKeyBindings() { run(Step::touchAreasAndKeyBindings, "touch areas and key bindings"); }
void initAudio() { run(Step::audio, "audio manager"); }
void initThemeManager() { run(Step::themeManager, "theme manager"); }
void loadTeams() { run(Step::teams, "teams"); }
void initEffectLibrary() { run(Step::effectLibrary, "effect library"); }
void initScreenshotService() { run(Step::screenshotService, "screenshot service"); }
void initAnimationClipOverrides() { run(Step::animationClipOverrides, "animation clip overrides"); }
void initShaderSetup() { run(Step::shaderSetup, "shader set-up"); }
void cacheBallTemplate() { run(Step::ballTemplate, "ball template"); }
void setUpRatePrompt() { run(Step::ratePrompt, "rate prompt"); }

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
