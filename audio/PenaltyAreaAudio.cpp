/*
 * Moves the mixer between two named snapshots as penalty-area events arrive. The events are static
 * members of PenaltyAreaAudioTrigger, so one listener hears every zone. They outlive this
 * component, so onDestroy() must take back both subscriptions made in start().
 */
#include "audio/PenaltyAreaAudio.h"

#include "audio/MixerSnapshots.h"
#include "audio/PenaltyAreaAudioTrigger.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(PenaltyAreaAudio)

void PenaltyAreaAudio::describe(engine::FieldVisitor& f) {
    f.field("penaltyArea", penaltyArea);
    f.field("defaultInGame", defaultInGame);
}

void PenaltyAreaAudio::start() {
    // Removing before adding keeps one subscription for each event if start() runs twice.
    PenaltyAreaAudioTrigger::penaltyAreaEnter.remove(this, &PenaltyAreaAudio::onEnter);
    PenaltyAreaAudioTrigger::penaltyAreaEnter.add(this, &PenaltyAreaAudio::onEnter);
    PenaltyAreaAudioTrigger::penaltyAreaExit.remove(this, &PenaltyAreaAudio::onExit);
    PenaltyAreaAudioTrigger::penaltyAreaExit.add(this, &PenaltyAreaAudio::onExit);
}

void PenaltyAreaAudio::onDestroy() {
    PenaltyAreaAudioTrigger::penaltyAreaEnter.remove(this, &PenaltyAreaAudio::onEnter);
    PenaltyAreaAudioTrigger::penaltyAreaExit.remove(this, &PenaltyAreaAudio::onExit);
}

void PenaltyAreaAudio::onEnter() { MixerSnapshots::transitionTo(penaltyArea, TRANSITION_SECONDS); }

void PenaltyAreaAudio::onExit() { MixerSnapshots::transitionTo(defaultInGame, TRANSITION_SECONDS); }
