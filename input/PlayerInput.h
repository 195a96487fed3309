#pragma once
// One seat's button: touches in the seat's screen area, the seat's bound key, its gamepad and phone,
// or, for an AI-played seat, the AI's wish. Turns them into clean press and release edges.
//
// Disabled until its round starts; the Player enables and disables it with the match.
#include "input/InputArea.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/KeyCodes.h"

class PlayerInput : public engine::Component {
public:
    // Raised on every frame a human asks for an AI-played seat (take-over corner, key or pad).
    engine::Event<> manualAIOverrideEvent;
    engine::Event<> pressedEvent;
    engine::Event<> releasedEvent;

    // Set by the Player.
    InputArea inputArea = InputArea::None;
    engine::input::KeyCode myKey = engine::input::Key::RightArrow;
    // The seat: picks the bound key and the gamepad.
    int playerIndex = 0;
    bool aiControlled = false;
    // Written by the AI.
    bool aiButtonDown = false;

    bool isPressed() const { return m_isPressed; }

    void selectUpdateAction();
    // The debouncer: an edge only when the state changes.
    void checkState(bool _pressed);
    void manualInputUpdate();
    void aiUpdateAction();

    bool isTouchPressed() const;
    bool isTouchPressedWhileAI() const;
    bool isKeyPressed() const;
    bool isPadPressed() const;
    bool isPhonePressed() const;
    // Touch, key, pad and phone together: the button is down while any of them is.
    bool isManualInputPressed() const;
    // The take-over corner, the bound key, the seat's pad or its phone.
    bool isPlayerOverridePressed() const;

    void onRoundStart();
    void onRoundEnd();
    void onGamePause();
    void onGameResume();

    void awake() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PlayerInput"; }

private:
    void releaseIfPressed();
    // The button after a recording or a replay has seen it.
    bool tapped(bool _pressed) const;

    using Step = void (PlayerInput::*)();
    Step updateAction = &PlayerInput::manualInputUpdate;
    bool m_isPressed = false;
};
