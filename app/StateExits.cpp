/*
 * Leaves a screen either at once or after its exit animation, passing both routes through
 * goToStateNow, which skips the transition cover.
 */
#include "app/StateExits.h"

#include "app/GameState.h"
#include "app/StateLinks.h"
#include "app/VelkorGame.h"

void goToStateNow(GameState* _target, bool _reload) {
    // A null target is a no-op, so it never reaches the error log in VelkorGame::goToState.
    if (_target) {
        VelkorGame::goToState(_target, _reload, true);
    }
}

bool isCurrentState(GameStateID _id) {
    const VelkorGame* game = VelkorGame::Instance();
    const GameState* leaf = game ? game->currentState() : nullptr;
    return leaf && leaf->id() == _id;
}

void tweenOutThenGoTo(GameStateID _from, GameState* _target, bool _reload) {
    statelinks::tweenOutThen(_from, [_from, _target, _reload] {
        // Something else may have moved the screens on during the animation.
        if (isCurrentState(_from)) {
            goToStateNow(_target, _reload);
        }
    });
}
