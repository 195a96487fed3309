/*
 * Wraps the goal limit into 1 to 100 and looks for a winner among the scores.
 */
#include "match/VictoryCondition.h"

#include "match/Scores.h"

void VictoryCondition::setTargetGoalCount(int _count) {
    if (_count > DEFAULT_GOAL_MAX) {
        _count = DEFAULT_GOAL_MIN;
    } else if (_count < DEFAULT_GOAL_MIN) {
        _count = DEFAULT_GOAL_MAX;
    }
    m_targetGoalCount = _count;
    // Raised even if the limit is unchanged.
    goalCountChangedEvent.raise();
}

TeamID VictoryCondition::getWinner() {
    s_winner = Scores::anyTeamAt(m_targetGoalCount);
    return s_winner;
}
