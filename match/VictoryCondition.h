#pragma once
// The goal limit and the winner: the first team whose count equals the limit. The limit starts
// at 5 with every run of the app and is not stored.
#include "match/TeamID.h"

#include "engine/core/Event.h"

class VictoryCondition {
public:
    VictoryCondition() = delete;

    static constexpr int DEFAULT_GOAL_LIMIT = 5;
    static constexpr int DEFAULT_GOAL_MIN = 1;
    static constexpr int DEFAULT_GOAL_MAX = 100;

    static inline engine::Event<> goalCountChangedEvent;

    static int targetGoalCount() { return m_targetGoalCount; }
    // Stores the limit, wrapping (above 100 gives 1, below 1 gives 100), then raises
    // goalCountChangedEvent.
    static void setTargetGoalCount(int _count);

    // Evaluates and records the winner; none while undecided.
    static TeamID getWinner();
    // The winner recorded by the last evaluation.
    static TeamID winner() { return s_winner; }
    // A new match has no winner yet.
    static void clearWinner() { s_winner = TeamID::none; }

private:
    static inline int m_targetGoalCount = DEFAULT_GOAL_LIMIT;
    static inline TeamID s_winner = TeamID::none;
};
