#pragma once
// Lays out the object's children in cells of cellWidth x cellHeight: in rows (Horizontal) or
// columns (Vertical), `maxPerLine` to a line (0: one line). The pivot says which point of the
// block of cell centres sits at the grid's origin: (0, 1) puts the first cell's centre there
// and grows right and down, (0.5, 0.5) centres the block. Inactive children take no cell unless
// `hideInactive` is off. Lays out on start, on reposition() ("reposition now"), and in the next
// update after `repositionNow` is set.
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {

class UiGrid : public Component {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int maxPerLine = 0;
    glm::vec2 pivot{0.0f, 1.0f};
    bool hideInactive = true;
    bool repositionNow = false;

    void reposition();

    void start() override;
    void update() override;
    void describe(FieldVisitor& f) override;
};

} // namespace engine
