#pragma once
// Shows a seat's bound key on its label ("C", "N", ...), and follows every rebinding.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiLabel;
}

class InputKeyLabel : public engine::Component {
public:
    engine::Ref<engine::UiLabel> label;
    int playerIndex = 0;

    void updateKeyLabel();
    // Takes the seat from the enclosing seat control, if there is one.
    void resetIndex();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "InputKeyLabel"; }
};
