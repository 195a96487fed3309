#pragma once
// Shared by the state-bound components: whether a state id is in a list.
#include "app/GameStateID.h"

#include <algorithm>
#include <vector>

inline bool containsState(const std::vector<GameStateID>& _states, GameStateID _id) {
    return std::find(_states.begin(), _states.end(), _id) != _states.end();
}

// Id of the deepest active state, if the state machine has been entered.
bool currentLeafStateId(GameStateID& _id);
// Id of the active top-tier state, if any.
bool currentTopTierStateId(GameStateID& _id);
