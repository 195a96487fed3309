#pragma once
// The input module as an engine system.
//
// The platform module hands every SDL event it pumps to handleSdlEvent() and tells us the
// screen size (setScreenSize) before running the frame; the frame's input step then builds
// this frame's keys and touches from those events. Tests do the same with made-up events and
// no window at all.
#include "engine/core/EngineSystem.h"
#include "engine/input/InputState.h"

namespace engine::input {

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input system of the current engine, or nullptr.
    static InputSystem* current();

    void handleSdlEvent(const SDL_Event& event) { m_state.handleEvent(event); }
    void setScreenSize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
        m_state.setScreenSize(drawableWidth, drawableHeight, windowWidth, windowHeight);
    }
    // Starts SDL's controller support; connected pads are then reported through the events.
    bool enableGamepads() { return m_state.gamepads().enable(); }

    // Turns the events received so far into this frame's state. The engine's input step calls
    // it; a caller that runs it itself before the frame is not run twice in that frame.
    void beginFrame();
    void onInput() override;

    InputState& state() { return m_state; }
    const InputState& state() const { return m_state; }

private:
    InputState m_state;
    bool m_begunBeforeFrame = false;
    bool m_inInputStep = false;
};

} // namespace engine::input
