/*
 * Plays a seat by setting one button flag on its PlayerInput from a timed routine. Enabling
 * subscribes to the round and match events; a round start launches thinkAgain, while a round end,
 * a match end or disabling stops the routines and releases the button. Derived AIs replace
 * thinkAgain and use the helpers at the end to write the button and read the character's spin and
 * stun, which need setup() to have bound a character.
 */
#include "ai/CharacterAI.h"

#include "input/PlayerInput.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "physics/BaseCharacter.h"
#include "physics/CharacterMovement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

BB_REGISTER_COMPONENT(CharacterAI)

void CharacterAI::awake() {
    // A ref that is already set is kept; only an empty one is looked up on the same object.
    if (!playerInput) {
        playerInput = gameObject().getComponent<PlayerInput>();
    }
    if (!myPlayer) {
        myPlayer = gameObject().getComponent<Player>();
    }
}

void CharacterAI::describe(engine::FieldVisitor& f) {
    f.field("myPlayer", myPlayer);
    f.field("playerInput", playerInput);
    f.field("allowInterrupt", allowInterrupt);
}

void CharacterAI::setup(BaseCharacter* _character) {
    // Null unbinds: all three refs are cleared, so the previous character is no longer read.
    if (!_character) {
        myTransform.reset();
        myBody.reset();
        myMovement.reset();
        return;
    }
    myTransform = &_character->transform();
    myBody = _character->gameObject().getComponentInChildren<engine::Rigidbody>();
    myMovement = _character->gameObject().getComponentInChildren<CharacterMovement>();
}

void CharacterAI::onEnable() {
    GameController::roundEndedEvent.add(this, &CharacterAI::stopPlayingAround);
    GameController::gameEndedEvent.add(this, &CharacterAI::stopPlayingAround);
    // Also when switched on in the middle of a match: it plays the rest of this round and every
    // later one, not just until this round ends.
    GameController::roundStartedEvent.add(this, &CharacterAI::startPlayingAround);
    if (GameController::ingameRunning()) {
        startPlayingAround();
    }
}

void CharacterAI::onDisable() {
    GameController::roundEndedEvent.remove(this, &CharacterAI::stopPlayingAround);
    GameController::gameEndedEvent.remove(this, &CharacterAI::stopPlayingAround);
    GameController::roundStartedEvent.remove(this, &CharacterAI::startPlayingAround);
    // Unsubscribing alone would leave a running routine still pressing the button.
    stopPlayingAround();
}

void CharacterAI::startPlayingAround() {
    // One mind per seat: a start while already playing begins afresh.
    stopAllRoutines();
    // thinkAgain is virtual, so a derived AI that keeps this start method gets its own loop
    // started here.
    startRoutine(thinkAgain());
}

void CharacterAI::stopPlayingAround() {
    stopAllRoutines();
    // A stopped routine can no longer release a button it pressed, so that is done here, after the
    // stop.
    setButton(false);
}

engine::Routine CharacterAI::thinkAgain() {
    // Thinks again every second, for as long as the routine is not stopped.
    for (;;) {
        const float decisionSmartness = engine::Random::range(0.0f, 100.0f);
        // About an even chance: a roll of 73 holds the button for the next second, a roll of 20
        // leaves it up.
        setButton(decisionSmartness > 50.0f);
        co_await engine::wait::seconds(1.0f);
    }
}

void CharacterAI::setButton(bool _down) {
    if (PlayerInput* in = playerInput.get()) {
        in->aiButtonDown = _down;
    }
}

bool CharacterAI::buttonDown() const {
    // Without an input the button reads as up.
    const PlayerInput* in = playerInput.get();
    return in && in->aiButtonDown;
}

bool CharacterAI::isTurningClockwise() const {
    const CharacterMovement* movement = myMovement.get();
    return movement && movement->isTurningClockwise;
}

bool CharacterAI::isStunned() const {
    const CharacterMovement* movement = myMovement.get();
    return movement && movement->isStunned();
}
