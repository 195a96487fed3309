/*
 * Spaces a grid's cells so that a set number of children fills a container's width between two
 * side margins. It runs once at start, so later changes to the width or the fields need another
 * spread() call.
 */
#include "uikit/GridSpread.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiWidget.h"

BB_REGISTER_COMPONENT(GridSpread)

void GridSpread::spread() {
    engine::UiWidget* container = parentContainer.get();
    engine::UiGrid* target = grid.get();
    if (!container || !target) {
        return;
    }
    const float w = container->width;
    target->pivot = glm::vec2(0.0f, 0.5f);
    if (childCount < 2.0f) {
        // One child has no gaps to share: it sits in the middle.
        target->transform().setLocalPosition(glm::vec3(0.0f));
        target->cellWidth = widthPerChild;
    } else {
        // The first child's centre goes half a child inside the left margin. For a width of 500,
        // margins of 20 and four children of 100, x is -180 and the cell width 100 + 60 / 3 = 120,
        // which puts the last centre at 180.
        target->transform().setLocalPosition(glm::vec3(-w * 0.5f + sideMargin + widthPerChild * 0.5f, 0.0f, 0.0f));
        target->cellWidth = widthPerChild + (w - 2.0f * sideMargin - childCount * widthPerChild) / (childCount - 1.0f);
    }
    target->reposition();
}

void GridSpread::start() { spread(); }

void GridSpread::describe(engine::FieldVisitor& f) {
    f.field("parentContainer", parentContainer);
    f.field("grid", grid);
    f.field("sideMargin", sideMargin);
    f.field("widthPerChild", widthPerChild);
    f.field("childCount", childCount);
}
