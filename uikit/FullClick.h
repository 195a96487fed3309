#pragma once
// A click only when the pointer stays on the element from press to release: dragging off and
// letting go raises nothing.
#include "util/SceneActions.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class UiPressArea;
}

class FullClick : public engine::Component {
public:
    static constexpr int STATE_UNPRESSED = 0;
    static constexpr int STATE_PRESSED = 1;

    SceneActionList fullClickEvent;
    int state = STATE_UNPRESSED;
    // Raised with the scene callbacks (code listeners).
    engine::Event<> clicked;

    void UI_onPress();
    void UI_onRelease();
    void UI_onHoverOut();

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "FullClick"; }

private:
    engine::Ref<engine::UiPressArea> m_area;
};
