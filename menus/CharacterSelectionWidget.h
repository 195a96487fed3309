#pragma once
// A button that steps through the characters on offer and shows the chosen one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiLabel;
}

class CharacterSelectionWidget : public engine::Component {
public:
    engine::Ref<engine::UiLabel> m_label;

    void Ui_press();

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "CharacterSelectionWidget"; }

private:
    void showCurrent();
};
