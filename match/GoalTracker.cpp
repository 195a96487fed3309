/*
 * Turns the ball's position into match events: update passes it to checkBounds, which raises
 * ballOutOfBounds or goalTriggered and leaves the scoring and the end of the round to their
 * listeners. The component's enabled flag is the gate: off from awake, on at roundStartedEvent,
 * off again at roundEndedEvent or gameEndedEvent.
 */
#include "match/GoalTracker.h"

#include "audio/AudioManager.h"
#include "input/PhoneSeats.h"
#include "match/GameController.h"
#include "match/GoalBounds.h"
#include "physics/Layers.h"
#include "match/LevelBounds.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"

BB_REGISTER_COMPONENT(GoalTracker)

void GoalTracker::awake() {
    goals.clear();
    // The goals are collected once, so a goal box created after the ball does not get into the
    // list.
    for (GoalBounds* goal : engine::findObjectsOfType<GoalBounds>()) {
        if (goal->m_team == TeamID::red || goal->m_team == TeamID::blue) {
            goals.emplace_back(goal);
        }
    }
    if (goals.empty()) {
        engine::log::warning("the ball found no goal boxes; no goal can be scored");
    }
    setEnabled(false);
    GameController::roundStartedEvent.add(this, &GoalTracker::onRoundStart);
    GameController::roundEndedEvent.add(this, &GoalTracker::onRoundEnd);
    GameController::gameEndedEvent.add(this, &GoalTracker::onGameEnd);
}

void GoalTracker::onDestroy() {
    GameController::roundStartedEvent.remove(this, &GoalTracker::onRoundStart);
    GameController::roundEndedEvent.remove(this, &GoalTracker::onRoundEnd);
    GameController::gameEndedEvent.remove(this, &GoalTracker::onGameEnd);
}

void GoalTracker::onRoundStart() { setEnabled(true); }

void GoalTracker::onRoundEnd() { setEnabled(false); }

void GoalTracker::onGameEnd() {
    setEnabled(false);
    lastKicked.reset();
}

void GoalTracker::update() { checkBounds(transform().position()); }

void GoalTracker::checkBounds(const glm::vec3& _point) {
    if (!LevelBounds::isInsideBounds(_point)) {
        ballOutOfBounds.raise();
        // The listeners run inside raise. If one of them ended the round, onRoundEnd has already
        // disabled this tracker; if it is still enabled, the goals are tested as well.
        if (!enabled()) {
            return; // that ended the round: nothing more to score in it
        }
    }
    for (const auto& ref : goals) {
        const GoalBounds* goal = ref.get();
        // A goal box destroyed since awake gives null and is skipped. Where boxes overlap, the
        // earlier one in the list gets the goal.
        if (goal && goal->isInsideBounds(_point)) {
            goalTriggered.raise(goal->m_team);
            AudioManager::playEffect(AudioID::Goal);
            PhoneSeats::vibrateAll(PhoneSeats::GOAL_PATTERN);
            return;
        }
    }
}

void GoalTracker::onCollisionEnter(const engine::Collision& _collision) {
    if (!GameController::ingameRunning()) {
        return;
    }
    if (_collision.layer != Layers::Tenors && _collision.layer != Layers::Ground) {
        AudioManager::playEffectAt(AudioID::Bump1, transform().position());
    }
}
