/*
 * Looks up the id of the running leaf or top-tier state; without a game or an active state the
 * lookups return false and leave _id as it was.
 */
#include "app/StateBinding.h"

#include "app/GameState.h"
#include "app/VelkorGame.h"

bool currentLeafStateId(GameStateID& _id) {
    VelkorGame* game = VelkorGame::Instance();
    GameState* leaf = game ? game->currentState() : nullptr;
    if (!leaf) {
        return false;
    }
    _id = leaf->id();
    return true;
}

bool currentTopTierStateId(GameStateID& _id) {
    VelkorGame* game = VelkorGame::Instance();
    GameState* top = game ? game->currentTopTierState() : nullptr;
    if (!top) {
        return false;
    }
    _id = top->id();
    return true;
}
