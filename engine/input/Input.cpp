/*
 * Forwards the game's static input queries to the InputState of the current InputSystem. The
 * system is looked up on every call, so nothing here is kept from one engine to the next.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"

namespace engine::input {

const InputState& Input::state() {
    if (const InputSystem* system = InputSystem::current()) return system->state();
    // Static because touches() and textInput() hand out references into it, which must stay valid
    // after the call.
    static const InputState nothing;
    return nothing;
}

bool Input::getKey(KeyCode code) { return state().getKey(code); }
bool Input::getKeyDown(KeyCode code) { return state().getKeyDown(code); }
bool Input::getKeyUp(KeyCode code) { return state().getKeyUp(code); }
bool Input::anyKey() { return state().anyKey(); }
bool Input::anyKeyDown() { return state().anyKeyDown(); }
bool Input::backKeyDown() { return state().backKeyDown(); }
const std::vector<Touch>& Input::touches() { return state().touches(); }
int Input::touchCount() { return state().touchCount(); }
glm::vec2 Input::mousePosition() { return state().mousePosition(); }

const std::string& Input::textInput() { return state().textInput(); }

// Returns a copy, so unlike a reference from touches() it does not change with the next frame.
Touch Input::getTouch(int index) {
    const auto& all = touches();
    if (index < 0 || index >= static_cast<int>(all.size())) return Touch{};
    return all[static_cast<size_t>(index)];
}

} // namespace engine::input
