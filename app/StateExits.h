#pragma once
// The two ways a screen's state leaves: at once, or after its screen has animated out.
#include "app/GameStateID.h"

class GameState;

// Goes to _target now (no transition cover).
void goToStateNow(GameState* _target, bool _reload = false);
// Whether _id is the active leaf state.
bool isCurrentState(GameStateID _id);
// Lets the screen of _from animate out, then goes to _target if _from is still the screen; a
// later request inside the animation replaces this one.
void tweenOutThenGoTo(GameStateID _from, GameState* _target, bool _reload = false);
