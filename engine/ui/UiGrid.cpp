/*
 * Places the object's children in a grid by writing their local x and y. reposition() does the
 * work in one pass, called from start(), directly, or from update() when the flag is set.
 */
#include "engine/ui/UiGrid.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

namespace engine {

BB_REGISTER_COMPONENT(UiGrid)

void UiGrid::reposition() {
    repositionNow = false;
    std::vector<Transform*> cells;
    for (Transform* child : transform().children()) {
        // Looks at the child's own switch, so a grid under an inactive parent still lays out its
        // children.
        if (!hideInactive || child->gameObject().activeSelf()) {
            cells.push_back(child);
        }
    }
    if (cells.empty()) {
        return;
    }
    const int n = static_cast<int>(cells.size());
    const int perLine = maxPerLine > 0 ? std::min(maxPerLine, n) : n;
    // Rounds up so a partly filled line counts: 7 cells at 3 per line make 3 lines.
    const int lines = (n + perLine - 1) / perLine;
    const int cols = arrangement == Arrangement::Horizontal ? perLine : lines;
    const int rows = arrangement == Arrangement::Horizontal ? lines : perLine;
    // With 3 columns and 3 rows of 200 and a pivot of (0.5, 0.5), the first cell lands at (-200,
    // 200).
    const float offsetX = -pivot.x * static_cast<float>(cols - 1) * cellWidth;
    const float offsetY = (1.0f - pivot.y) * static_cast<float>(rows - 1) * cellHeight;
    for (int i = 0; i < n; ++i) {
        const int along = i % perLine;
        const int line = i / perLine;
        const int col = arrangement == Arrangement::Horizontal ? along : line;
        const int row = arrangement == Arrangement::Horizontal ? line : along;
        // Starts from the current position so that z is kept.
        glm::vec3 p = cells[static_cast<std::size_t>(i)]->localPosition();
        p.x = offsetX + static_cast<float>(col) * cellWidth;
        p.y = offsetY - static_cast<float>(row) * cellHeight;
        cells[static_cast<std::size_t>(i)]->setLocalPosition(p);
    }
}

void UiGrid::start() { reposition(); }

void UiGrid::update() {
    if (repositionNow) {
        reposition();
    }
}

void UiGrid::describe(FieldVisitor& f) {
    f.field("arrangement", arrangement);
    f.field("cellWidth", cellWidth);
    f.field("cellHeight", cellHeight);
    f.field("maxPerLine", maxPerLine);
    f.field("pivot", pivot);
    f.field("hideInactive", hideInactive);
    f.field("repositionNow", repositionNow);
}

} // namespace engine
