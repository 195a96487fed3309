/*
 * Repositions its grid after a completed state change if the current leaf state is on its list.
 */
#include "app/ExecuteGridAfterStateChange.h"

#include "app/EventManager.h"
#include "app/StartupPlaceholders.h"
#include "app/StateBinding.h"
#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(ExecuteGridAfterStateChange)

void ExecuteGridAfterStateChange::onStateChanged() {
    engine::GameObject* target = grid.get();
    GameStateID leaf{};
    // The order matters: leaf is compared only once currentLeafStateId has reported success.
    if (target && currentLeafStateId(leaf) && containsState(validStates, leaf)) {
        startup::repositionGrid(*target);
    }
}

void ExecuteGridAfterStateChange::start() {
    // Removing first keeps a single registration if start runs again.
    EventManager::StopListening(VelkorEvent::StateChangeComplete, this, &ExecuteGridAfterStateChange::onStateChanged);
    EventManager::StartListening(VelkorEvent::StateChangeComplete, this, &ExecuteGridAfterStateChange::onStateChanged);
    // The wanted state may already be current, with no further change coming to announce it.
    onStateChanged();
}

void ExecuteGridAfterStateChange::onDestroy() {
    EventManager::StopListening(VelkorEvent::StateChangeComplete, this, &ExecuteGridAfterStateChange::onStateChanged);
}

void ExecuteGridAfterStateChange::describe(engine::FieldVisitor& f) {
    f.field("validStates", validStates);
    f.field("grid", grid);
}
