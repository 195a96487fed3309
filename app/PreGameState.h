#pragma once
// The player-select screen: players join here and start the match.
#include "app/GameState.h"

class PreGameState : public GameState {
public:
    explicit PreGameState(GameState* _parentStateGroup);

    void enter() override;
    void exit() override;
};
