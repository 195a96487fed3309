/*
 * Keeps one static count per team, raised by the goal event and zeroed by the game-start event
 * while the component lives. The getters are static, so readers need no Scores object. Events go
 * out after the map is updated, so a listener reads the new counts.
 */
#include "match/Scores.h"

#include "match/GameController.h"
#include "match/GoalTracker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

BB_REGISTER_COMPONENT(Scores)

void Scores::awake() {
    scores = {{TeamID::red, 0}, {TeamID::blue, 0}};
    GameController::gameStartedEvent.add(this, &Scores::resetOnGameStart);
    GoalTracker::goalTriggered.add(this, &Scores::onGoalTrigger);
}

void Scores::onDestroy() {
    GameController::gameStartedEvent.remove(this, &Scores::resetOnGameStart);
    GoalTracker::goalTriggered.remove(this, &Scores::onGoalTrigger);
}

void Scores::onGoalTrigger(TeamID _teamId) {
    // Without this check, operator[] below would add a third key to the map.
    if (_teamId != TeamID::red && _teamId != TeamID::blue) {
        engine::log::warning("a goal credited to no team is not counted");
        return;
    }
    ++scores[_teamId];
    scoresChangedEvent.raise();
}

void Scores::ResetScores() {
    scores = {{TeamID::red, 0}, {TeamID::blue, 0}};
    scoresResetEvent.raise();
}

int Scores::getScore(TeamID _teamId) {
    const auto it = scores.find(_teamId);
    return it == scores.end() ? 0 : it->second;
}

std::string Scores::getScoreString() {
    return std::to_string(getScore(TeamID::red)) + "-" + std::to_string(getScore(TeamID::blue));
}

TeamID Scores::anyTeamAt(int _targetScore) {
    for (TeamID team : {TeamID::red, TeamID::blue}) {
        // Equality, not "at least": with red on 3 and blue on 2, a target of 2 gives blue.
        if (getScore(team) == _targetScore) {
            return team;
        }
    }
    return TeamID::none;
}
