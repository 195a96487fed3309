#pragma once
// Keeps a seat control's round button in proportion to the seat's card: as wide as a share of
// the card and that share of the card's width away from its centre, whatever size the card got.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiWidget;
}

class ControllerLayoutTweak : public engine::Component {
public:
    engine::Ref<engine::UiWidget> root;
    engine::Ref<engine::UiWidget> visual;
    engine::Ref<engine::UiWidget> circle;
    float visualRelativeOffset = 0.0f; // kept with the layout; nothing reads it
    float circleRelativeToVisual = 0.3f;
    float circleRelativeOffsetFromCenter = 0.0f;

    // Places the circle from the two ratios.
    void apply();
    // Takes the two ratios from the present layout.
    void readCurrentRelativeOffsets();

    void start() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ControllerLayoutTweak"; }
};
