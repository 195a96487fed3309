#pragma once
// Hold-to-confirm: holding the control for fullPressTime (real time) fires a full press, letting
// go earlier fires a short tap, and pressedValue reports the hold's progress for a fill display.
#include "util/SceneActions.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class PressAndHoldButton : public engine::Component {
public:
    enum class PressState { Free = 0, Pressing = 1 };

    engine::Event<> pressStartedEvent;
    engine::Event<> pressEndedEvent;
    SceneActionList fullPressEvent;
    SceneActionList shortTapEvent;
    PressState state = PressState::Free;
    float fullPressTime = 1.0f;

    float pressedValue() const { return m_pressedValue; }
    float pressedTime() const { return m_pressedTime; }

    void UI_onPress();
    void UI_onRelease();
    void UI_onHoverOut();
    void startPress();
    void release();

    void awake() override;
    void update() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PressAndHoldButton"; }

private:
    void endPress();

    float m_pressedValue = 0.0f;
    float m_pressedTime = 0.0f;
};
