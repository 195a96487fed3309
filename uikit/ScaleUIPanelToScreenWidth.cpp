/*
 * Gives a panel the UI's width while keeping its clip centre and view height. Enabling and
 * starting both put the change off to the next frame through one routine, whereas size events
 * apply it at once, and only while the component is enabled.
 */
#include "uikit/ScaleUIPanelToScreenWidth.h"

#include "uikit/DisplaySize.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiRoot.h"

BB_REGISTER_COMPONENT(ScaleUIPanelToScreenWidth)

void ScaleUIPanelToScreenWidth::applyWidth() {
    engine::UiPanel* panel = myPanel.get();
    if (!panel) {
        return;
    }
    const engine::UiRoot* root = engine::UiRoot::main();
    // Without a UI root, the width kept by DisplaySize stands in.
    const float uiWidth = root ? root->virtualSize().x : DisplaySize::instance().width;
    const glm::vec4 region = panel->clipRegion(); // centre x, centre y, width, height
    // A clip region of (0, 50, 600, 400) with a UI width of 1280 stays centred at (0, 50) and
    // becomes 1280 wide.
    panel->setRect(region.x, region.y, uiWidth, panel->viewHeight());
}

void ScaleUIPanelToScreenWidth::restart() {
    // onEnable and start can both call this before the frame ends; stopping the earlier routine
    // keeps just one pending.
    stopRoutine(m_routine);
    m_routine = startRoutine(widenNextFrame());
}

engine::Routine ScaleUIPanelToScreenWidth::widenNextFrame() {
    co_await engine::wait::nextFrame();
    applyWidth();
}

void ScaleUIPanelToScreenWidth::onEnable() {
    restart();
    DisplaySize::sizeChangedEvent.add(this, &ScaleUIPanelToScreenWidth::applyWidth);
}

void ScaleUIPanelToScreenWidth::start() { restart(); }

void ScaleUIPanelToScreenWidth::onDisable() {
    DisplaySize::sizeChangedEvent.remove(this, &ScaleUIPanelToScreenWidth::applyWidth);
}

void ScaleUIPanelToScreenWidth::describe(engine::FieldVisitor& f) { f.field("myPanel", myPanel); }
