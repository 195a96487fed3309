/*
 * Shows or hides a seat's computer-control switch and passes its value through to the seat's
 * player. Once start-up is done, hookStates() subscribes to player changes, to the gameplay and
 * menu state groups and to the key-binding screen, and sets the first look. Those events end in
 * show() or hide(), apart from the key-binding screen, which puts the switch away without a tween.
 * The player is asked from the seat widget on each call, so a hand-over needs no copy updated
 * here.
 */
#include "menus/ToggleAI.h"

#include "app/AllStates.h"
#include "app/AnyGameState.h"
#include "app/AnyMenuState.h"
#include "app/GameInitialization.h"
#include "app/KeybindState.h"
#include "app/VelkorGame.h"
#include "match/Player.h"
#include "menus/OptionToggle.h"
#include "menus/PlayerSelectScript.h"
#include "menus/SeatHooks.h"
#include "uikit/VelkorUITween.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

BB_REGISTER_COMPONENT(ToggleAI)

namespace {
// Climbs from the current state to its outermost group and compares that one, so a nested menu
// state counts too. Without a game or a current state the answer is false.
bool menusAreUp() {
    VelkorGame* game = VelkorGame::Instance();
    GameState* state = game ? game->currentState() : nullptr;
    while (state && state->parentStateGroup()) {
        state = state->parentStateGroup();
    }
    return state && state->id() == GameStateID::AnyMenuState;
}
} // namespace

Player* ToggleAI::player() const {
    const PlayerSelectScript* seat = playerSelect.get();
    return seat ? seat->player() : nullptr;
}

// A seat without a player reads as not computer-controlled, and setting the flag there does
// nothing.
bool ToggleAI::isAiControlled() const {
    const Player* p = player();
    return p && p->aiControlled();
}

void ToggleAI::setAiControlled(bool _value) {
    if (Player* p = player()) {
        p->setAiControlled(_value);
    }
}

void ToggleAI::awake() {
    // A reference set in the scene data is kept; the search upwards only fills an empty one.
    if (!playerSelect) {
        playerSelect = gameObject().getComponentInParent<PlayerSelectScript>(true);
    }
}

void ToggleAI::start() {
    // The state groups come with start-up, which may still be running.
    GameInitialization::initializeWhenDone(this, &ToggleAI::hookStates);
}

void ToggleAI::hookStates() {
    subscribe(true);
    // A player who joined before the subscription raised no event here, so the present state is
    // applied once by hand.
    onPlayerChange();
}

void ToggleAI::onDestroy() {
    // If start-up is still running, hookStates() must not be called later on a destroyed object.
    GameInitialization::removeListenerFromInitialization(this, &ToggleAI::hookStates);
    subscribe(false);
}

void ToggleAI::subscribe(bool _on) {
    if (PlayerSelectScript* seat = playerSelect.get()) {
        // Removing first keeps a second subscribe(true) from adding the listener twice, and also
        // serves as the whole unsubscribe path.
        seat->playerChangedEvent.remove(this, &ToggleAI::onPlayerChange);
        if (_on) {
            seat->playerChangedEvent.add(this, &ToggleAI::onPlayerChange);
        }
    }
    seathooks::followStateGroups(this, &ToggleAI::hideAIToggle, &ToggleAI::showAIToggle, _on);
    seathooks::followKeybindScreen(this, &ToggleAI::hideForKeybinding, &ToggleAI::restoreForMenu, _on);
}

void ToggleAI::onPlayerChange() {
    if (player() && menusAreUp()) {
        show();
    } else {
        hide();
    }
}

void ToggleAI::show() {
    engine::GameObject* container = toggleContainer.get();
    if (container) {
        container->setActive(true);
    }
    if (VelkorUITween* t = tweener.get()) {
        // The container was just activated, so being inactive in the hierarchy means that
        // something above it is hidden. A tween is skipped then and the full scale is set
        // directly.
        if (container && !container->activeInHierarchy()) {
            // The seats are off screen (the post-game screen): there when they come back.
            t->transform().setLocalScale(glm::vec3(1.0f));
        } else {
            t->tweenIn();
        }
    }
    if (OptionToggle* control = toggleControl.get()) {
        // Reloaded on each show, since the player or the flag may have changed while the switch
        // was hidden.
        control->loadState();
    }
}

void ToggleAI::hide() {
    engine::GameObject* container = toggleContainer.get();
    VelkorUITween* t = tweener.get();
    // A tween out leaves the container active; show() therefore handles both a deactivated
    // container and one that was only tweened away.
    if (t && (!container || container->activeInHierarchy())) {
        t->tweenOut();
    } else if (container) {
        container->setActive(false); // not on screen: nothing to animate
    }
}

void ToggleAI::hideForKeybinding() {
    if (VelkorUITween* t = tweener.get()) {
        t->setOutImmediately();
    } else if (engine::GameObject* container = toggleContainer.get()) {
        container->setActive(false);
    }
}

// Does not ask menusAreUp() as onPlayerChange() does, because it is called for the entry into the
// menus or the return from key binding.
void ToggleAI::showAIToggle() {
    if (player()) {
        show();
    }
}

void ToggleAI::hideAIToggle() { hide(); }

void ToggleAI::restoreForMenu() { showAIToggle(); }

void ToggleAI::describe(engine::FieldVisitor& f) {
    f.field("playerSelect", playerSelect);
    f.field("toggleControl", toggleControl);
    f.field("toggleContainer", toggleContainer);
    f.field("backgroundObject", backgroundObject);
    f.field("tweener", tweener);
}
