/*
 * Keeps a UI tree sized to the screen, feeds it input and draws it. update() collects the frame
 * without a draw list and then routes input against it, so hits are tested on the current layout.
 * lateUpdate() collects the frame again, this time into the renderer's list, and adds the focus
 * ring from the same m_frame. Enabled roots are also kept in a shared list of weak handles, which
 * main() and all() read.
 */
#include "engine/ui/UiRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Unattended.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiPressArea.h"
#include "engine/ui/UiSpace.h"

#include <algorithm>

namespace engine {

BB_REGISTER_COMPONENT(UiRoot)

namespace {
// Weak handles: a root whose engine went away without disabling it simply drops out.
std::vector<Ref<UiRoot>>& handles() {
    static std::vector<Ref<UiRoot>> list;
    return list;
}
} // namespace

UiRoot* UiRoot::main() {
    const std::vector<UiRoot*>& live = all();
    return live.empty() ? nullptr : live.front();
}

// The returned vector is shared and refilled by the next call, including one through main(), so
// copy it before doing anything that may ask again.
const std::vector<UiRoot*>& UiRoot::all() {
    static std::vector<UiRoot*> live;
    std::erase_if(handles(), [](const Ref<UiRoot>& r) { return r.get() == nullptr; });
    live.clear();
    for (const Ref<UiRoot>& r : handles()) {
        live.push_back(r.get());
    }
    return live;
}

void UiRoot::awake() { refreshScreen(true); }

void UiRoot::onEnable() {
    auto& list = handles();
    // Enabling twice must not list the root twice.
    if (std::none_of(list.begin(), list.end(), [this](const Ref<UiRoot>& r) { return r.get() == this; })) {
        list.emplace_back(this);
    }
    refreshScreen(false);
}

void UiRoot::onDisable() {
    std::erase_if(handles(), [this](const Ref<UiRoot>& r) { return r.get() == this || r.get() == nullptr; });
    m_input.releaseAll();
}

void UiRoot::refreshScreen(bool force) {
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // A change of activeHeight counts as a resize even when the window stays the same.
    if (!force && screen == m_screen && activeHeight == m_height) {
        return;
    }
    // A height of 0 means no size was taken before, so there is nothing to re-anchor and no resize
    // to report.
    const bool changed = m_height != 0;
    m_screen = screen;
    m_height = activeHeight;
    m_camera = UiCamera::forScreen(screen, static_cast<float>(activeHeight));
    pivot = glm::vec2(0.5f);
    setSize(m_camera.virtualSize.x, m_camera.virtualSize.y);
    if (changed) {
        // Widgets are placed before the event is raised, so listeners see the new layout.
        reanchorAll();
        onScreenResized.raise();
    }
}

void UiRoot::reanchorAll() {
    // Parents come before their children in this list, so targets are placed first.
    for (UiWidget* w : gameObject().getComponentsInChildren<UiWidget>()) {
        // The root takes its size from the camera, not from anchors.
        if (w != this && w->anchored) {
            w->applyAnchors();
        }
    }
}

void UiRoot::layout() {
    refreshScreen(false);
    m_frame.collect(*this, m_camera, nullptr, Time::unscaledTime());
}

void UiRoot::buildDrawList(UiDrawList& list) {
    refreshScreen(false);
    m_frame.collect(*this, m_camera, &list, Time::unscaledTime());
    drawFocus(list);
}

void UiRoot::drawFocus(UiDrawList& list) {
    if (!m_input.focusVisible()) {
        return;
    }
    // The focused area may be absent from the collected frame, and then no ring is drawn.
    const UiHit* hit = m_frame.find(m_input.focused());
    if (hit == nullptr) {
        return;
    }
    Rect r = uispace::bounds(m_camera.toScreen(), hit->bounds());
    const float grow = 5.0f * m_camera.pixelScale;
    // The ring stands 5 UI pixels out on each side: at pixel scale 2 that is 10 screen pixels, so
    // the rectangle gets 20 wider and higher.
    r = {r.x - grow, r.y - grow, r.width + 2.0f * grow, r.height + 2.0f * grow};
    // Above everything of its panel.
    const int panelTop = (hit->key / UiFrame::kPanelStep + 1) * UiFrame::kPanelStep - 1;
    // If the panel step were 1000, a hit at key 2345 would give panelTop 2999. A hit already at
    // 2999 needs key + 1, or the ring would share its depth.
    list.setDepth(std::max(panelTop, hit->key + 1));
    // The ring is cut by the same clip as its area, so it does not stick out of a scrolled panel.
    if (hit->clip) {
        list.pushClip(uispace::bounds(m_camera.toScreen(), *hit->clip));
    }
    if (const Sprite* ring = SpriteAtlas::ui().find("UI-RoundedOutline")) {
        list.sprite(r, *ring, focusColor, {}, m_camera.pixelScale);
    } else {
        list.quad(r, Color(focusColor.r, focusColor.g, focusColor.b, 0.35f));
    }
    if (hit->clip) {
        list.popClip();
    }
}

void UiRoot::update() {
    if (Unattended::on()) {
        return;
    }
    layout();
    m_input.process(*this, m_frame);
}

void UiRoot::lateUpdate() {
    if (Unattended::on()) {
        return;
    }
    if (RenderSystem* renderer = RenderSystem::current()) {
        buildDrawList(renderer->ui());
    }
}

void UiRoot::describe(FieldVisitor& f) {
    f.field("activeHeight", activeHeight);
    f.field("keyNavigation", keyNavigation);
    f.field("padNavigation", padNavigation);
    f.field("hover", hover);
    f.field("focusColor", focusColor);
}

} // namespace engine
