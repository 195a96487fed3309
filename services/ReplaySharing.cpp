#include "services/ReplaySharing.h"

#include "services/ReplayButtons.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/UiMethods.h"
#include "match/GameController.h"

BB_REGISTER_COMPONENT(ReplaySharing)
BB_REGISTER_COMPONENT(ReplayService)
BB_REGISTER_COMPONENT(ReplayUi)
BB_REGISTER_UI_METHOD(ReplaySharing, UI_playReplay)
BB_REGISTER_UI_METHOD(ReplaySharing, UI_playReplayFromPause)
BB_REGISTER_UI_METHOD(ReplaySharing, UI_shareReplay)
BB_REGISTER_UI_METHOD(ReplaySharing, Ui_hide)
BB_REGISTER_UI_METHOD(ReplayUi, UI_toggleValue)

namespace {
// The six match moments the replay hooks follow, listed once for subscribing and leaving.
template <class Apply>
void eachSubscription(ReplaySharing* self, Apply apply) {
    apply(GameController::postRoundGoalTextEndEvent, self, &ReplaySharing::onCelebrationEnd);
    apply(GameController::roundStartedEvent, self, &ReplaySharing::onRoundStart);
    apply(GameController::gamePausedEvent, self, &ReplaySharing::onGamePause);
    apply(GameController::gameResumedEvent, self, &ReplaySharing::onGameResume);
    apply(GameController::postRoundEvent, self, &ReplaySharing::hideUi);
    apply(GameController::gameEndedEvent, self, &ReplaySharing::onGameEnd);
}
} // namespace

void ReplaySharing::awake() {
    engine::log::info("ReplaySharing: no replay service on this platform");
    unsubscribe();
    eachSubscription(this, [](engine::Event<>& e, ReplaySharing* self, void (ReplaySharing::*m)()) { e.add(self, m); });
}

void ReplaySharing::onDestroy() { unsubscribe(); }

void ReplaySharing::unsubscribe() {
    eachSubscription(this,
                     [](engine::Event<>& e, ReplaySharing* self, void (ReplaySharing::*m)()) { e.remove(self, m); });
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
