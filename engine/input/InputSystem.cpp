#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

namespace engine::input {

InputSystem* InputSystem::current() {
    Engine* engine = Engine::current();
    return engine ? engine->system<InputSystem>() : nullptr;
}

void InputSystem::beginFrame() {
    m_state.beginFrame();
    if (!m_inInputStep) m_begunBeforeFrame = true;
}

void InputSystem::onInput() {
    if (m_begunBeforeFrame) {
        m_begunBeforeFrame = false;
        return;
    }
    m_inInputStep = true;
    beginFrame();
    m_inInputStep = false;
}

} // namespace engine::input
