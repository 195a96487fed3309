/*
 * Turns trigger contacts, and the end of a round, into shared events that listeners hear without
 * knowing the zone.
 */
#include "audio/PenaltyAreaAudioTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "match/GameController.h"

BB_REGISTER_COMPONENT(PenaltyAreaAudioTrigger)

void PenaltyAreaAudioTrigger::start() {
    GameController::postRoundEvent.remove(this, &PenaltyAreaAudioTrigger::onPostRound);
    GameController::postRoundEvent.add(this, &PenaltyAreaAudioTrigger::onPostRound);
}

void PenaltyAreaAudioTrigger::onDestroy() {
    GameController::postRoundEvent.remove(this, &PenaltyAreaAudioTrigger::onPostRound);
}

void PenaltyAreaAudioTrigger::onTriggerEnter(const engine::TriggerContact&) { penaltyAreaEnter.raise(); }

void PenaltyAreaAudioTrigger::onTriggerExit(const engine::TriggerContact&) { penaltyAreaExit.raise(); }

// Each zone raises this whether or not it was occupied, so two zones give listeners two exits each
// time the round event fires.
void PenaltyAreaAudioTrigger::onPostRound() { penaltyAreaExit.raise(); }
