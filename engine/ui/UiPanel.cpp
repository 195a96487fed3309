/*
 * Works out a panel's clip area by shifting its own rectangle by clipOffset, and can set that area
 * from a centre and a size.
 */
#include "engine/ui/UiPanel.h"

namespace engine {

BB_REGISTER_COMPONENT(UiPanel)

Rect UiPanel::clipRect() const {
    Rect r = localRect();
    r.x += clipOffset.x;
    r.y += clipOffset.y;
    return r;
}

glm::vec4 UiPanel::clipRegion() const {
    const Rect r = clipRect();
    const glm::vec2 c = r.center();
    return {c.x, c.y, r.width, r.height};
}

void UiPanel::setRect(float centerX, float centerY, float w, float h) {
    setSize(w, h);
    // The new size must already be set, as localRect() is read here.
    clipOffset = glm::vec2(centerX, centerY) - localRect().center();
}

void UiPanel::describe(FieldVisitor& f) {
    UiWidget::describe(f);
    f.field("clipping", clipping);
    f.field("clipOffset", clipOffset);
}

} // namespace engine
