/*
 * Turns match events into the life of one seat: the game start creates the character, each
 * pre-round resets its position, round start and end switch character and input on and off, and
 * the game end removes the character. Input, AI and character are references that may be empty, so
 * they are checked before use. setAiControlled changes who drives, and the input's
 * manualAIOverrideEvent leads back to a human. m_inMatch and m_roundInPlay remember the phase for
 * calls that come between those events, such as a resume or a change of driver.
 */
#include "match/Player.h"

#include "input/PlayerInput.h"
#include "input/TouchAreas.h"
#include "match/GameController.h"
#include "match/PlayerSpawner.h"
#include "match/Team.h"
#include "physics/BaseCharacter.h"
#include "ai/CharacterAIMistakes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"

BB_REGISTER_COMPONENT(Player)

BaseCharacter* Player::character() const { return m_character.get(); }

void Player::describe(engine::FieldVisitor& f) {
    f.field("input", input);
    f.field("characterAI", characterAI);
    f.field("aiControlled", m_aiControlled);
}

void Player::awake() { subscribe(); }

void Player::subscribe() {
    GameController::gameStartedEvent.add(this, &Player::onGameStarted);
    GameController::preRoundEvent.add(this, &Player::onPreRound);
    GameController::roundStartedEvent.add(this, &Player::onRoundStarted);
    GameController::roundEndedEvent.add(this, &Player::onRoundEnded);
    GameController::gameEndedEvent.add(this, &Player::onGameEnded);
    GameController::gamePausedEvent.add(this, &Player::onGamePaused);
    GameController::gameResumedEvent.add(this, &Player::onGameResumed);
    TouchAreas::playerInputChangedEvent.add(this, &Player::refresh);
}

void Player::unsubscribe() {
    GameController::gameStartedEvent.remove(this, &Player::onGameStarted);
    GameController::preRoundEvent.remove(this, &Player::onPreRound);
    GameController::roundStartedEvent.remove(this, &Player::onRoundStarted);
    GameController::roundEndedEvent.remove(this, &Player::onRoundEnded);
    GameController::gameEndedEvent.remove(this, &Player::onGameEnded);
    GameController::gamePausedEvent.remove(this, &Player::onGamePaused);
    GameController::gameResumedEvent.remove(this, &Player::onGameResumed);
    TouchAreas::playerInputChangedEvent.remove(this, &Player::refresh);
    if (PlayerInput* in = input.get()) {
        in->manualAIOverrideEvent.remove(this, &Player::overrideToManualControl);
    }
}

void Player::onDestroy() {
    // Set before anything else, so code reached through removePlayer can already tell that this
    // player is going away.
    isDestroyed = true;
    unsubscribe();
    if (BaseCharacter* c = m_character.get()) {
        engine::destroy(&c->gameObject());
    }
    m_character.reset();
    if (Team* team = m_myTeam) {
        // Cleared before the call, so code that comes back to this player from removePlayer finds
        // no team.
        m_myTeam = nullptr;
        team->removePlayer(this);
    }
}

void Player::setAiControlled(bool _value) {
    m_aiControlled = _value;
    enableAi(_value);
    aiControlUsageChanged.raise();
}

void Player::enableAi(bool _isEnabled) {
    if (BaseCharacter* c = m_character.get()) {
        c->reSetup();
    }
    if (PlayerInput* in = input.get()) {
        in->aiControlled = _isEnabled;
        // The hand-over counts from the next frame, not from the next round: the input reads
        // the new side of the seat at once (whether it runs is still up to the round).
        in->selectUpdateAction();
        // Outside a match this only takes the listener off; onGameStarted adds it for a seat that
        // is already on the AI.
        watchForTakeOver(_isEnabled && m_inMatch);
    }
    if (CharacterAI* ai = characterAI.get()) {
        ai->setEnabled(_isEnabled);
    }
}

void Player::watchForTakeOver(bool _watch) {
    PlayerInput* in = input.get();
    if (!in) {
        return;
    }
    // Removing first keeps at most one registration, so repeated calls with true do not make one
    // event run the override twice.
    in->manualAIOverrideEvent.remove(this, &Player::overrideToManualControl);
    if (_watch) {
        in->manualAIOverrideEvent.add(this, &Player::overrideToManualControl);
    }
}

void Player::spawnEffect(const std::string& _effect) {
    if (BaseCharacter* c = m_character.get()) {
        c->spawnEffect(_effect);
    }
}

void Player::createCharacter() {
    // A character made earlier, such as on joining in the menus, is kept, so onGameStarted can
    // call this either way.
    if (m_character) {
        return;
    }
    BaseCharacter* c = PlayerSpawner::createCharacter(m_playerIndex);
    if (!c) {
        return;
    }
    // Stored before setUp and the AI's setup run, so code they reach can find it through
    // character().
    m_character = c;
    c->setUp(this, m_myTeam);
    CharacterAI* ai = characterAI.get();
    // An AI added for an earlier character is found here again, so later matches repeat only its
    // setup.
    if (!ai) {
        // Every seat plays with the same AI, whatever its team.
        ai = gameObject().addComponent<CharacterAIMistakes>();
        characterAI = ai;
    }
    // The seat may have changed hands while there was no AI component to switch, so the stored
    // flag is applied now.
    ai->setEnabled(m_aiControlled);
    ai->setup(c);
}

void Player::refresh() {
    PlayerInput* in = input.get();
    if (!in) {
        return;
    }
    in->playerIndex = m_playerIndex;
    // Seat 2 alone in its team gets the team's whole area; once a second player is in, a refresh
    // gives it TouchAreas::get(2). Without a team the area is None.
    if (!m_myTeam || m_myTeam->playerCount() < 2) {
        in->inputArea = m_myTeam ? m_myTeam->teamInputArea : InputArea::None;
    } else {
        in->inputArea = TouchAreas::get(m_playerIndex);
    }
}

void Player::overrideToManualControl() {
    if (PlayerInput* in = input.get()) {
        in->manualAIOverrideEvent.remove(this, &Player::overrideToManualControl);
    }
    setAiControlled(false);
    if (PlayerInput* in = input.get()) {
        in->selectUpdateAction();
    }
}

void Player::destroyCharacter() {
    if (BaseCharacter* c = m_character.get()) {
        c->destroy();
    }
    // Emptied here rather than when the object goes, or a createCharacter in the same frame could
    // find the old character and return early.
    m_character.reset();
}

void Player::destroy() {
    destroyCharacter();
    engine::destroy(&gameObject());
}

void Player::keepOutOfMatches() {
    m_keptOut = true;
    // Called outside a match, this also keeps m_inMatch false, so a later switch to the AI does
    // not start listening for a take-over.
    unsubscribe();
}

void Player::onGameStarted() {
    m_inMatch = true;
    createCharacter();
    watchForTakeOver(m_aiControlled);
}

void Player::onPreRound() {
    if (BaseCharacter* c = m_character.get()) {
        c->resetPosition();
    }
}

void Player::onRoundStarted() {
    m_roundInPlay = true;
    if (BaseCharacter* c = m_character.get()) {
        c->Activate();
    }
    if (PlayerInput* in = input.get()) {
        in->onRoundStart();
    }
}

void Player::onRoundEnded() {
    m_roundInPlay = false;
    if (BaseCharacter* c = m_character.get()) {
        c->Deactivate();
    }
    if (PlayerInput* in = input.get()) {
        in->onRoundEnd();
    }
}

void Player::onGameEnded() {
    m_roundInPlay = false;
    m_inMatch = false;
    watchForTakeOver(false);
    // The in-match states can be left in the middle of a round, so the input is told here too.
    if (PlayerInput* in = input.get()) {
        in->onRoundEnd();
    }
    destroyCharacter();
}

// m_roundInPlay is left alone, which is how onGameResumed knows whether there is play to return
// to.
void Player::onGamePaused() {
    if (PlayerInput* in = input.get()) {
        in->setEnabled(false);
    }
    if (BaseCharacter* c = m_character.get()) {
        c->Deactivate();
    }
}

void Player::onGameResumed() {
    // A pause during the countdown or the post-round pause must not let anyone drive early.
    if (!m_roundInPlay) {
        return;
    }
    if (PlayerInput* in = input.get()) {
        in->setEnabled(true);
    }
    if (BaseCharacter* c = m_character.get()) {
        c->Activate();
    }
}
