/*
 * Lets start-up code call steps whose implementations live elsewhere. Each step has a slot in a
 * fixed table; Provided objects fill the slots while statics are made, and the init functions
 * later call them through run. The remaining functions act directly on the engine, as small
 * helpers for the cursor, shaders and UI.
 */
#include "app/StartupPlaceholders.h"

#include "persistence/GameQuality.h"
#include "util/HandIn.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiWidget.h"

#include <array>
#include <cstddef>

namespace startup {
namespace {
// Relies on ratePrompt being the last enumerator. A step added behind it would not be counted, and
// its index would fall outside the table.
constexpr std::size_t STEP_COUNT = static_cast<std::size_t>(Step::ratePrompt) + 1;

// The step is stored only so that inStepOrder can compare it with the row's index.
struct StepSlot {
    Step step;
    HandIn<void()> slot;
};

// A constexpr function, so the compile-time check and the real table are built from the same rows.
constexpr std::array<StepSlot, STEP_COUNT> stepTable() {
    return {{
        {Step::touchAreasAndKeyBindings, {"start-up", "touch areas and key bindings"}},
        {Step::audio, {"start-up", "audio manager"}},
        {Step::themeManager, {"start-up", "theme manager"}},
        {Step::teams, {"start-up", "teams"}},
        {Step::effectLibrary, {"start-up", "effect library"}},
        {Step::screenshotService, {"start-up", "screenshot service"}},
        {Step::animationClipOverrides, {"start-up", "animation clip overrides"}},
        {Step::shaderSetup, {"start-up", "shader set-up"}},
        {Step::ballTemplate, {"start-up", "ball template"}},
        {Step::ratePrompt, {"start-up", "rate prompt"}},
    }};
}

// run and Provided index by the step's number, so row i must hold step i. If the audio and theme
// manager rows were swapped, row 1 would hold themeManager and the build would stop.
constexpr bool inStepOrder(const std::array<StepSlot, STEP_COUNT>& _table) {
    for (std::size_t i = 0; i < _table.size(); ++i) {
        if (_table[i].step != static_cast<Step>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(inStepOrder(stepTable()), "one slot per step, in the order of Step");

// Filled while the program's statics are made, before main; constant after.
constinit std::array<StepSlot, STEP_COUNT> steps = stepTable();
// Kept apart from the table because its call takes an argument. constinit makes it ready before
// any dynamic initialization, so a provider in another translation unit can fill it whatever the
// order.
constinit HandIn<void(engine::GameObject*)> displayMetrics{"start-up", "display metrics"};

void run(Step _step) { steps[static_cast<std::size_t>(_step)].slot.call(); }
} // namespace

// Constructing the object is what registers the call; a later run of the same step uses that slot.
Provided::Provided(Step _step, void (*_call)()) { steps[static_cast<std::size_t>(_step)].slot.provide(_call); }

ProvidedDisplayMetrics::ProvidedDisplayMetrics(void (*_call)(engine::GameObject*)) { displayMetrics.provide(_call); }

engine::Event<>& transitionCoverFullHiddenEvent() {
    // Created on first use, so a subscriber gets a live event however early it asks; all callers
    // share this one.
    static engine::Event<> fullHidden;
    return fullHidden;
}

void applyStoredQualityLevel() { GameQuality::initLevel(); }
// The collection only decides whether to warm up: it is not passed on, and the renderer warms up
// as a whole.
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
void initDisplayMetrics(engine::GameObject* _uiRoot) { displayMetrics.call(_uiRoot); }
void initTouchAreasAndKeyBindings() { run(Step::touchAreasAndKeyBindings); }
void initAudio() { run(Step::audio); }
void initThemeManager() { run(Step::themeManager); }
void loadTeams() { run(Step::teams); }
void initEffectLibrary() { run(Step::effectLibrary); }
void initScreenshotService() { run(Step::screenshotService); }
void initAnimationClipOverrides() { run(Step::animationClipOverrides); }
void initShaderSetup() { run(Step::shaderSetup); }
void cacheBallTemplate() { run(Step::ballTemplate); }
void setUpRatePrompt() { run(Step::ratePrompt); }

void activateUi(engine::GameObject& _container) {
    // Activated before the anchors are updated; an object without a widget is just activated.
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
    // A missing widget counts as width 0, which makes LogoDisplayer start its slide at x = 0.
    return widget ? widget->width : 0.0f;
}

} // namespace startup
