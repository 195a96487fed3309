#include "services/ReplaySharing.h"

#include "services/ReplayButtons.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "match/GameController.h"

BB_REGISTER_COMPONENT(ReplaySharing)
BB_REGISTER_COMPONENT(ReplayService)
BB_REGISTER_COMPONENT(ReplayUi)

void ReplaySharing::awake() {
    engine::log::info("ReplaySharing: no replay service on this platform");
    unsubscribe();
    GameController::postRoundGoalTextEndEvent.add(this, &ReplaySharing::onCelebrationEnd);
    GameController::roundStartedEvent.add(this, &ReplaySharing::onRoundStart);
    GameController::gamePausedEvent.add(this, &ReplaySharing::onGamePause);
    GameController::gameResumedEvent.add(this, &ReplaySharing::onGameResume);
    GameController::postRoundEvent.add(this, &ReplaySharing::hideUi);
    GameController::gameEndedEvent.add(this, &ReplaySharing::onGameEnd);
}

void ReplaySharing::onDestroy() { unsubscribe(); }

void ReplaySharing::unsubscribe() {
    GameController::postRoundGoalTextEndEvent.remove(this, &ReplaySharing::onCelebrationEnd);
    GameController::roundStartedEvent.remove(this, &ReplaySharing::onRoundStart);
    GameController::gamePausedEvent.remove(this, &ReplaySharing::onGamePause);
    GameController::gameResumedEvent.remove(this, &ReplaySharing::onGameResume);
    GameController::postRoundEvent.remove(this, &ReplaySharing::hideUi);
    GameController::gameEndedEvent.remove(this, &ReplaySharing::onGameEnd);
}

void ReplaySharing::hideUi() {
    if (ReplayButtons* b = buttons.get()) {
        b->hide();
    }
}

void ReplaySharing::describe(engine::FieldVisitor& f) {
    f.field("buttons", buttons);
    f.field("canShow", canShow);
}
