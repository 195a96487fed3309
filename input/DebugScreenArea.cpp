/*
 * Recomputes the area from the current screen size in each late update, then queues a filled box,
 * four edges and a caption on the renderer's UI draw list; without a renderer only the rectangle
 * is refreshed.
 */
#include "input/DebugScreenArea.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TextStyle.h"
#include "engine/render/UiDrawList.h"

BB_REGISTER_COMPONENT(DebugScreenArea)

namespace {
constexpr int BOX_DEPTH = 30000;
constexpr float EDGE = 2.0f;
const engine::Color FILL(0.0f, 0.0f, 0.0f, 0.35f);
const engine::Color LINE(1.0f, 1.0f, 1.0f, 0.9f);
} // namespace

// At 1920 by 1080 with both shares at 0.25 this gives 480 by 270 pixels.
void DebugScreenArea::updateViewRect() {
    viewRect = {0.0f, 0.0f, static_cast<float>(engine::Screen::width()) * relativeX,
                static_cast<float>(engine::Screen::height()) * relativeY};
}

// Makes viewRect usable before the first lateUpdate.
void DebugScreenArea::onEnable() { updateViewRect(); }

void DebugScreenArea::lateUpdate() {
    updateViewRect();
    engine::RenderSystem* renderer = engine::RenderSystem::current();
    if (!renderer) {
        return;
    }
    engine::UiDrawList& ui = renderer->ui();
    const engine::Rect& r = viewRect;
    ui.setDepth(BOX_DEPTH);
    ui.quad(r, FILL);
    // The edges lie inside the rectangle, so the outline does not reach beyond the marked area.
    ui.quad({r.x, r.y, r.width, EDGE}, LINE);
    ui.quad({r.x, r.y + r.height - EDGE, r.width, EDGE}, LINE);
    ui.quad({r.x, r.y, EDGE, r.height}, LINE);
    ui.quad({r.x + r.width - EDGE, r.y, EDGE, r.height}, LINE);
    engine::TextStyle style;
    style.font = "DejaVuSans";
    style.size = 16;
    style.align = engine::TextAlign::Center;
    style.verticalAlign = engine::TextVAlign::Top;
    // With y pointing up, taking 4 pixels off the height lowers the caption from the top edge.
    ui.textInRect(CAPTION, {r.x, r.y, r.width, r.height - 4.0f}, style);
}

void DebugScreenArea::describe(engine::FieldVisitor& f) {
    f.field("relativeX", relativeX);
    f.field("relativeY", relativeY);
}
