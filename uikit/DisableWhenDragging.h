#pragma once
// Hides an object while its scroll view is dragged and brings it back once the content rests.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiScrollView;
}

class DisableWhenDragging : public engine::Component {
public:
    engine::Ref<engine::UiScrollView> scrollView;
    engine::Ref<engine::GameObject> target;

    void disable();
    void enable();

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "DisableWhenDragging"; }
};
