/*
 * Switches a container on while the current leaf state is in validStates and off otherwise, at
 * start and after each completed state change.
 */
#include "app/ShowUIInState.h"

#include "app/EventManager.h"
#include "app/StartupPlaceholders.h"
#include "app/StateBinding.h"
#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(ShowUIInState)

void ShowUIInState::onStateChanged() {
    engine::GameObject* target = container.get();
    GameStateID leaf{};
    // Without a container or a known leaf state nothing is touched.
    if (!target || !currentLeafStateId(leaf)) {
        return;
    }
    if (containsState(validStates, leaf)) {
        // With Play and Pause both listed, going from one to the other leaves the container alone
        // instead of activating and anchoring it again.
        if (!target->activeSelf()) {
            startup::activateUi(*target);
        }
    } else {
        target->setActive(false);
    }
}

void ShowUIInState::start() {
    EventManager::StopListening(VelkorEvent::StateChangeComplete, this, &ShowUIInState::onStateChanged);
    EventManager::StartListening(VelkorEvent::StateChangeComplete, this, &ShowUIInState::onStateChanged);
    onStateChanged();
}

void ShowUIInState::onDestroy() {
    // Matches the subscription made in start, so no event reaches a destroyed component.
    EventManager::StopListening(VelkorEvent::StateChangeComplete, this, &ShowUIInState::onStateChanged);
}

void ShowUIInState::describe(engine::FieldVisitor& f) {
    f.field("validStates", validStates);
    f.field("container", container);
}
