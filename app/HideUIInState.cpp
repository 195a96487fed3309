/*
 * Switches a container off while the current leaf state is in validStates and on otherwise,
 * checking again at each StateChangeComplete and once at start.
 */
#include "app/HideUIInState.h"

#include "app/EventManager.h"
#include "app/StateBinding.h"
#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(HideUIInState)

void HideUIInState::onStateChanged() {
    engine::GameObject* target = container.get();
    GameStateID leaf{};
    // Without a container or a known leaf state the visibility stays as it is.
    if (!target || !currentLeafStateId(leaf)) {
        return;
    }
    target->setActive(!containsState(validStates, leaf));
}

void HideUIInState::start() {
    // Removing first keeps a repeated start from subscribing twice.
    EventManager::StopListening(VelkorEvent::StateChangeComplete, this, &HideUIInState::onStateChanged);
    EventManager::StartListening(VelkorEvent::StateChangeComplete, this, &HideUIInState::onStateChanged);
    // Applies the state already reached, whose change event may have passed before this component
    // started.
    onStateChanged();
}

void HideUIInState::onDestroy() {
    EventManager::StopListening(VelkorEvent::StateChangeComplete, this, &HideUIInState::onStateChanged);
}

void HideUIInState::describe(engine::FieldVisitor& f) {
    f.field("validStates", validStates);
    f.field("container", container);
}
