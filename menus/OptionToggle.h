#pragma once
// A tap-to-cycle switch through a fixed list of states (sound on/off, quality high/low, a seat's
// computer control): each state shows its own objects and label text and applies its own logic.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ToggleStateHolder;
class VelkorLabel;
class VelkorUIBackground;

class OptionToggle : public engine::Component {
public:
    engine::Ref<VelkorLabel> label;
    engine::Ref<VelkorUIBackground> background;
    engine::Ref<ToggleStateHolder> states;

    void UI_toggle();
    // Shows the state the setting is in now.
    void loadState();
    void showEnabled();
    void showDisabled();

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "OptionToggle"; }
};
