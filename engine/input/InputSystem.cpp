#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

namespace engine::input {

namespace {

// current() is asked for every key, touch and pad read; the engine's system list is scanned once
// per engine. Any input system made or destroyed forgets the answer.
struct CurrentCache {
    const Engine* engine = nullptr;
    InputSystem* system = nullptr;
};
CurrentCache& currentCache() {
    static CurrentCache cache;
    return cache;
}

} // namespace

InputSystem::InputSystem() { currentCache() = {}; }

InputSystem::~InputSystem() { currentCache() = {}; }

InputSystem* InputSystem::current() {
    const Engine* engine = Engine::current();
    CurrentCache& cache = currentCache();
    if (engine != cache.engine) {
        cache = {engine, engine != nullptr ? engine->system<InputSystem>() : nullptr};
    }
    return cache.system;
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
