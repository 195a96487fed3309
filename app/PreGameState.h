#pragma once
// The player-select screen: players join here and start the match; back asks to quit.
#include "app/GameState.h"

class PreGameState : public GameState {
public:
    explicit PreGameState(GameState* _parentStateGroup);

    void enter() override;
    void exit() override;

private:
    void onPlay();
    void onTutorial();
    void onBack();
    void onOptions();
    void onForward();
};
