/*
 * The engine's input step advances the input state, unless a direct beginFrame() call has already
 * done so for that frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/CurrentSystem.h"

namespace engine::input {

InputSystem::InputSystem() { CurrentSystem<InputSystem>::forget(); }

InputSystem::~InputSystem() { CurrentSystem<InputSystem>::forget(); }

// Asked for every key, touch and pad read.
InputSystem* InputSystem::current() { return CurrentSystem<InputSystem>::get(); }

void InputSystem::beginFrame() {
    m_state.beginFrame();
    if (!m_inInputStep) m_begunBeforeFrame = true;
}

void InputSystem::onInput() {
    // Stepping again here would end the down and up edges the direct call just produced.
    if (m_begunBeforeFrame) {
        m_begunBeforeFrame = false;
        return;
    }
    m_inInputStep = true;
    beginFrame();
    m_inInputStep = false;
}

} // namespace engine::input
