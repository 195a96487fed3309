/*
 * Shows and hides the two team arrows from the match's round events. The pre-round event shows
 * them, the round start begins a delayed hide, and the end of a round or game hides them at once.
 * m_pending holds that delayed hide, and each of these paths stops it first.
 */
#include "presentation/GoalArrows.h"

#include "match/GameController.h"
#include "match/Team.h"
#include "match/Teams.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(GoalArrows)

void GoalArrows::describe(engine::FieldVisitor& f) {
    f.field("redArrow", redArrow);
    f.field("blueArrow", blueArrow);
}

void GoalArrows::awake() {
    GameController::preRoundEvent.add(this, &GoalArrows::onPreRound);
    GameController::roundStartedEvent.add(this, &GoalArrows::onRoundStarted);
    GameController::roundEndedEvent.add(this, &GoalArrows::hide);
    GameController::gameEndedEvent.add(this, &GoalArrows::hide);
    show(false);
}

void GoalArrows::onDestroy() {
    GameController::preRoundEvent.remove(this, &GoalArrows::onPreRound);
    GameController::roundStartedEvent.remove(this, &GoalArrows::onRoundStarted);
    GameController::roundEndedEvent.remove(this, &GoalArrows::hide);
    GameController::gameEndedEvent.remove(this, &GoalArrows::hide);
}

void GoalArrows::onPreRound() {
    // A hide still waiting from an earlier kick-off would otherwise switch off the arrows just
    // shown.
    stopRoutine(m_pending);
    show(true);
}

void GoalArrows::onRoundStarted() {
    stopRoutine(m_pending);
    m_pending = startRoutine(hideLater());
}

engine::Routine GoalArrows::hideLater() {
    co_await engine::wait::seconds(AFTER_KICK_OFF_SECONDS);
    show(false);
}

void GoalArrows::hide() {
    stopRoutine(m_pending);
    show(false);
}

void GoalArrows::show(bool _on) {
    // Records what was asked for, so areShown can be true while a team without players has no
    // arrow. Player counts are read only here; a later change shows at the next call.
    m_shown = _on;
    // A team nobody plays attacks nothing.
    const auto fielded = [](TeamID _id) {
        const Team* team = Teams::get(_id);
        return team && team->playerCount() > 0;
    };
    if (engine::GameObject* arrow = redArrow.get()) {
        arrow->setActive(_on && fielded(TeamID::red));
    }
    if (engine::GameObject* arrow = blueArrow.get()) {
        arrow->setActive(_on && fielded(TeamID::blue));
    }
}
