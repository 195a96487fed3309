/*
 * Invokes the bound targets when the state machine enters the listed states from outside them.
 * Each StateChangeComplete is checked against the leaf and top-tier ids, and a flag remembers
 * whether the listed states were left since the last firing.
 */
#include "app/TriggerByState.h"

#include "app/EventManager.h"
#include "app/StateBinding.h"
#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(TriggerByState)

void TriggerByState::onStateChanged() {
    GameStateID leaf{};
    GameStateID top{};
    const bool valid = (currentLeafStateId(leaf) && containsState(validStates, leaf)) ||
                       (currentTopTierStateId(top) && containsState(validStates, top));
    if (!valid) {
        allowTriggerOnNextValidState = true;
        return;
    }
    if (allowTriggerOnNextValidState) {
        // Cleared before firing, so a state change made by a target cannot fire the list again
        // while it stays within the listed states.
        allowTriggerOnNextValidState = false;
        trigger();
    }
}

void TriggerByState::trigger() {
    triggerTargets.invoke();
}

void TriggerByState::start() {
    // Dropping an earlier subscription first keeps a repeated start from listening twice.
    EventManager::StopListening(VelkorEvent::StateChangeComplete, this, &TriggerByState::onStateChanged);
    EventManager::StartListening(VelkorEvent::StateChangeComplete, this, &TriggerByState::onStateChanged);
    // Armed here, so starting inside a listed state fires at once, whatever value the scene
    // stored.
    allowTriggerOnNextValidState = true;
    onStateChanged();
}

void TriggerByState::onDestroy() {
    EventManager::StopListening(VelkorEvent::StateChangeComplete, this, &TriggerByState::onStateChanged);
}

void TriggerByState::describe(engine::FieldVisitor& f) {
    f.field("validStates", validStates);
    triggerTargets.describe(f, "trigger");
    f.field("allowTriggerOnNextValidState", allowTriggerOnNextValidState);
}
