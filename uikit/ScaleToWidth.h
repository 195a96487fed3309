#pragma once
// Stretches a widget to the UI's width less a side margin, then refreshes the anchors of the
// widgets that hang on it. Follows later changes of the UI's size.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class UiWidget;
}

class ScaleToWidth : public engine::Component {
public:
    engine::Ref<engine::UiWidget> mainWidget;
    std::vector<engine::Ref<engine::UiWidget>> updateWidgets;
    int desiredSideMargin = 0;

    void scale();

    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ScaleToWidth"; }
};
