#pragma once
// Binds one event of a press area (the one on this object unless `source` is set) to a method of
// a component by name, so scenes wire taps without code:
//     {"type": "UiAction", "trigger": 0, "target": {"ref": "Options/Sound", "component": "OptionToggle"},
//      "method": "UI_toggle"}
// The method must be registered with BB_REGISTER_UI_METHOD.
#include "engine/core/Component.h"

#include <string>

namespace engine {

class UiPressArea;

class UiAction : public Component {
public:
    enum class Trigger { Click = 0, Press = 1, Release = 2, PointerEnter = 3, PointerLeave = 4 };

    Trigger trigger = Trigger::Click;
    Ref<Component> target;
    std::string method;
    Ref<UiPressArea> source;

    void fire();

    void onEnable() override;
    void onDisable() override;
    void describe(FieldVisitor& f) override;

private:
    UiPressArea* sourceArea() const;
    Ref<UiPressArea> m_subscribed;
};

} // namespace engine
