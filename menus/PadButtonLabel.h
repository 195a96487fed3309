#pragma once
// Shows which gamepad plays a seat ("PAD 1 A") on the seat control, and nothing while the seat
// has no pad. Follows every pad that takes a seat or lets one go.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class UiLabel;
}

class PadButtonLabel : public engine::Component {
public:
    engine::Ref<engine::UiLabel> label;
    // Shown only while the seat has a pad (the label's object unless set).
    engine::Ref<engine::GameObject> container;
    // The seat; from the enclosing seat control unless it has none.
    int playerIndex = 0;

    // "PAD 1 A" for the engine's first pad; empty for none.
    static std::string textFor(int _pad);
    void updatePadLabel();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PadButtonLabel"; }
};
