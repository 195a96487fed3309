/*
 * Steps a switch through its list of states. initialize() has to run before nextState(), as it
 * fills the list, sets maxIndex and finds the state that matches the setting. It only changes what
 * is shown, while nextState() also applies the new state.
 */
#include "menus/ToggleStateHolder.h"

#include "util/ToggleState.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(ToggleStateHolder)

void ToggleStateHolder::collectStates() {
    // A list that is already filled, by scene data or an earlier call, is kept, so states are not
    // added twice.
    if (!states.empty()) {
        return;
    }
    // The states are the holder's children, hidden ones included.
    for (ToggleState* state : gameObject().getComponentsInChildren<ToggleState>(true)) {
        states.emplace_back(state);
    }
}

void ToggleStateHolder::initialize() {
    collectStates();
    currentIndex = 0;
    maxIndex = static_cast<int>(states.size()) - 1;
    // Counting down lets the lowest match write last: if states 1 and 2 both say they are current,
    // currentIndex ends at 1. With no match it stays 0.
    for (int i = maxIndex; i >= 0; --i) {
        ToggleState* state = states[static_cast<std::size_t>(i)].get();
        if (!state) {
            continue;
        }
        const bool current = state->isCurrentState();
        state->toggleVisualState(current);
        if (current) {
            currentIndex = i;
        }
    }
}

ToggleState* ToggleStateHolder::getCurrentState() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(states.size())) {
        return nullptr;
    }
    return states[static_cast<std::size_t>(currentIndex)].get();
}

void ToggleStateHolder::nextState() {
    if (states.empty()) {
        return;
    }
    if (ToggleState* state = getCurrentState()) {
        state->toggleVisualState(false);
    }
    // With two states maxIndex is 1, so index 0 goes to 1 and index 1 back to 0.
    currentIndex = currentIndex >= maxIndex ? 0 : currentIndex + 1;
    if (ToggleState* state = getCurrentState()) {
        state->toggleVisualState(true);
        state->applyLogic();
    }
}

void ToggleStateHolder::describe(engine::FieldVisitor& f) { f.field("states", states); }
