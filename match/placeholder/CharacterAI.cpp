// STAND-IN until the AI lands; see CharacterAI.h.
#include "match/placeholder/CharacterAI.h"

#include "input/PlayerInput.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "match/placeholder/BaseCharacter.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(CharacterAI)
BB_REGISTER_COMPONENT(CharacterAIMistakes)

void CharacterAI::awake() {
    // An input assigned beforehand is kept; the lookup then leaves myPlayer alone too.
    if (!playerInput) {
        playerInput = gameObject().getComponent<PlayerInput>();
        myPlayer = gameObject().getComponent<Player>();
    }
}

void CharacterAI::setup(BaseCharacter* _character) { m_character = _character; }

void CharacterAI::onEnable() {
    GameController::roundEndedEvent.add(this, &CharacterAI::stopPlayingAround);
    GameController::gameEndedEvent.add(this, &CharacterAI::stopPlayingAround);
    if (GameController::ingameRunning()) {
        startPlayingAround();
        return;
    }
    GameController::roundStartedEvent.add(this, &CharacterAI::startPlayingAround);
}

// Undoes both paths through onEnable, then ends the routine and lets the button go.
void CharacterAI::onDisable() {
    GameController::roundEndedEvent.remove(this, &CharacterAI::stopPlayingAround);
    GameController::gameEndedEvent.remove(this, &CharacterAI::stopPlayingAround);
    GameController::roundStartedEvent.remove(this, &CharacterAI::startPlayingAround);
    stopPlayingAround();
}

void CharacterAI::startPlayingAround() { startRoutine(thinkAgain()); }

void CharacterAI::stopPlayingAround() {
    stopAllRoutines();
    // Ending the routine leaves the button as the last flip set it, so it has to be released here.
    if (PlayerInput* in = playerInput.get()) {
        in->aiButtonDown = false;
    }
}

// Flips the button before the first wait and then once a second: from released, it is down for the
// first second and up for the next. The loop has no end of its own; stopPlayingAround ends it.
engine::Routine CharacterAI::thinkAgain() {
    for (;;) {
        if (PlayerInput* in = playerInput.get()) {
            in->aiButtonDown = !in->aiButtonDown;
        }
        // Suspends the routine, so the endless loop does not block the frame.
        co_await engine::wait::seconds(1.0f);
    }
}
