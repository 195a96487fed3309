#pragma once
// A press area that only raises a bus event, under the buttons' shared cooldown.
#include "app/VelkorEvent.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiPressArea;
}

class SimpleEventDispatcher : public engine::Component {
public:
    VelkorEvent velkorEvent = VelkorEvent::Default;

    void UI_simpleSignal();

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "SimpleEventDispatcher"; }

private:
    engine::Ref<engine::UiPressArea> m_area;
};
