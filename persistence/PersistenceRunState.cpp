// The settings records' per-run state.
#include "persistence/DateTimer.h"
#include "persistence/GameQuality.h"
#include "persistence/PhysicsSettingsContainer.h"
#include "util/RunState.h"

namespace {
// Lists the static state that would otherwise carry over from one run to the next, with the action
// that puts it back: DateTimer gets an empty clock, and GameQuality drops its record and level
// listener.
const RunState::Owner persistenceRunState{
    "persistence",
    {
        RunState::field("DateTimer::s_clock"),
        RunState::event("GameQuality::gameQualityChanged", GameQuality::gameQualityChanged),
        RunState::field("GameQuality::qualityContainer"),
        RunState::event("PhysicsSettingsContainer::physicsSettingsUpdatedEvent",
                        PhysicsSettingsContainer::physicsSettingsUpdatedEvent),
    },
    [] {
        DateTimer::setClock({});
        GameQuality::resetForNewRun();
    }};
} // namespace
