// The sound's per-run state.
#include "audio/AudioGroup.h"
#include "audio/AudioManager.h"
#include "audio/PenaltyAreaAudioTrigger.h"
#include "util/RunState.h"

namespace {
// Lists the static audio values that outlive a single run. The counter is listed by name only, so
// the closing function sets it to 0; the warning flag needs no reset there because
// AudioManager::init() clears it.
const RunState::Owner audioRunState{
    "audio",
    {
        RunState::field("AudioGroup::nextImdex"),
        RunState::event("AudioManager::musicToggledEvent", AudioManager::musicToggledEvent),
        RunState::handle("AudioManager::s_instance"),
        RunState::setEachRun("AudioManager::s_warnedNoManager"),
        RunState::event("PenaltyAreaAudioTrigger::penaltyAreaEnter", PenaltyAreaAudioTrigger::penaltyAreaEnter),
        RunState::event("PenaltyAreaAudioTrigger::penaltyAreaExit", PenaltyAreaAudioTrigger::penaltyAreaExit),
    },
    [] { AudioGroup::nextImdex = 0; }};
} // namespace
