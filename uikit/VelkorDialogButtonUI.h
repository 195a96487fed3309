#pragma once
// A button part of the dialog templates: enabled it wears the default palette's first colour,
// disabled its second, and its press area stops answering.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiLabel;
class UiPressArea;
class UiSprite;
} // namespace engine

class VelkorDialogButtonUI : public engine::Component {
public:
    engine::Ref<engine::UiLabel> buttonText;
    engine::Ref<engine::UiSprite> buttonBackground;
    engine::Ref<engine::UiPressArea> buttonLogic;

    void enable();
    void disable();

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorDialogButtonUI"; }

private:
    void setLook(int _colorIndex, bool _enabled);
};
