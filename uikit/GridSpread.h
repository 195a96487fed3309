#pragma once
// Spreads a row of children evenly over a container's width: the first child's centre sits
// sideMargin + widthPerChild / 2 from the left edge, the last the same from the right, with
// equal gaps between. A row of one child (or none) is centred.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiGrid;
class UiWidget;
} // namespace engine

class GridSpread : public engine::Component {
public:
    engine::Ref<engine::UiWidget> parentContainer;
    engine::Ref<engine::UiGrid> grid;
    float sideMargin = 0.0f;
    float widthPerChild = 100.0f;
    float childCount = 2.0f;

    // Places the grid and its cells for the container's present width.
    void spread();

    void start() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "GridSpread"; }
};
