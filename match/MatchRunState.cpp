// The match's per-run state: its events, the scores, the goal limit and winner, the teams and
// the spawn markers; a match left paused also leaves the clock stopped and the sound paused.
#include "match/CharacterSelection.h"
#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "match/LevelBounds.h"
#include "match/PlayerSpawnPoint.h"
#include "match/Scores.h"
#include "match/Team.h"
#include "match/Teams.h"
#include "match/VictoryCondition.h"
#include "util/RunState.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"

namespace {
// Handed to the owner entry below as its reset function. It writes the values themselves; the
// match's events appear only in that entry's list.
void resetMatch() {
    CharacterSelection::index = 0;
    // front() needs at least one character in the list. It is the entry that index 0 names, so the
    // two selection fields agree after the reset.
    CharacterSelection::currentCharacter = CharacterSelection::characters.front();
    GameController::resetStatics();
    GoalTracker::lastKicked.reset();
    // Markers add themselves again when they wake, so the next pitch fills the list from empty.
    PlayerSpawnPoint::registeredPositions.clear();
    // Replaces the whole table, leaving just red and blue at zero. The assignment itself raises no
    // scores event.
    Scores::scores = {{TeamID::red, 0}, {TeamID::blue, 0}};
    VictoryCondition::setTargetGoalCount(VictoryCondition::DEFAULT_GOAL_LIMIT);
    VictoryCondition::clearWinner();
    Teams::loadTeams();
    // The clock and the sound belong to the engine, not to GameController's flags, so they are set
    // back separately. A new match at time scale 0 would hang in its countdown, whose waits are in
    // game time.
    engine::Time::setTimeScale(1.0f);
    engine::audio::AudioListener::setPause(false);
}

// Lists the match's static state by name. An event entry also passes the event object, while a
// field or handle entry passes a name alone, so a plain value returns to its start only if
// resetMatch writes it. A new static field therefore needs both an entry here and a line in
// resetMatch.
const RunState::Owner matchRunState{
    "match",
    {
        RunState::field("CharacterSelection::characters"),
        RunState::field("CharacterSelection::index"),
        RunState::field("CharacterSelection::currentCharacter"),
        RunState::event("GameController::gameStartedEvent", GameController::gameStartedEvent),
        RunState::event("GameController::preRoundEvent", GameController::preRoundEvent),
        RunState::event("GameController::roundStartedEvent", GameController::roundStartedEvent),
        RunState::event("GameController::roundEndedEvent", GameController::roundEndedEvent),
        RunState::event("GameController::postRoundEvent", GameController::postRoundEvent),
        RunState::event("GameController::postRoundGoalTextEndEvent", GameController::postRoundGoalTextEndEvent),
        RunState::event("GameController::postRoundEndCelebrationEvent", GameController::postRoundEndCelebrationEvent),
        RunState::event("GameController::gameEndedEvent", GameController::gameEndedEvent),
        RunState::event("GameController::gamePausedEvent", GameController::gamePausedEvent),
        RunState::event("GameController::gameResumedEvent", GameController::gameResumedEvent),
        RunState::field("GameController::s_paused"),
        RunState::field("GameController::s_ingameRunning"),
        RunState::event("GoalTracker::goalTriggered", GoalTracker::goalTriggered),
        RunState::event("GoalTracker::ballOutOfBounds", GoalTracker::ballOutOfBounds),
        RunState::field("GoalTracker::lastKicked"),
        RunState::handle("LevelBounds::s_instance"),
        RunState::field("PlayerSpawnPoint::registeredPositions"),
        RunState::event("Scores::scoresResetEvent", Scores::scoresResetEvent),
        RunState::event("Scores::scoresChangedEvent", Scores::scoresChangedEvent),
        RunState::field("Scores::scores"),
        RunState::event("Team::teamStatusChanged", Team::teamStatusChanged),
        RunState::field("Teams::teams"),
        RunState::event("VictoryCondition::goalCountChangedEvent", VictoryCondition::goalCountChangedEvent),
        RunState::field("VictoryCondition::m_targetGoalCount"),
        RunState::field("VictoryCondition::s_winner"),
    },
    &resetMatch};
} // namespace
