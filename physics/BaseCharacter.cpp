/*
 * Connects a player's input to the movement of the character and looks after the character's
 * looks, effects and place on the field. awake() finds the parts and leaves the character
 * disabled; setUp() then binds it to a player and subscribes to the button events, and Activate()
 * lets it move. Button edges pass from PlayerInput through the two handlers to CharacterMovement.
 * Subscriptions and the camera target are registered by object, so onDestroy() has to take both
 * back.
 */
#include "physics/BaseCharacter.h"

#include "audio/AudioManager.h"
#include "input/PlayerInput.h"
#include "match/Player.h"
#include "match/PlayerSpawnPoint.h"
#include "match/PlayerSpawner.h"
#include "physics/CharacterMovement.h"
#include "presentation/CharacterOutfit.h"
#include "presentation/CameraFollow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

BB_REGISTER_COMPONENT(BaseCharacter)

Player* BaseCharacter::player() const { return m_player.get(); }

void BaseCharacter::describe(engine::FieldVisitor& f) {
    f.field("movement", movement);
    f.field("outfit", outfit);
}

void BaseCharacter::awake() {
    // References already set by the template win; the search only fills the ones left empty.
    if (!movement) {
        movement = gameObject().getComponentInChildren<CharacterMovement>(true);
    }
    if (!outfit) {
        outfit = gameObject().getComponent<CharacterOutfit>();
    }
    // Both components start disabled, so nothing moves between creation and the first Activate().
    setEnabled(false);
    if (CharacterMovement* m = movement.get()) {
        m->setEnabled(false);
    }
    CameraFollow::addTarget(&transform());
}

void BaseCharacter::onDestroy() {
    CameraFollow::removeTarget(&transform());
    unbindInput();
}

void BaseCharacter::setUp(Player* _player, Team* /*_team*/) {
    m_player = _player;
    if (!_player) {
        engine::log::error("character " + gameObject().name() + " set up without a player");
        return;
    }
    // Has to run while input still refers to the previous player's input. After the assignment
    // below the old subscription could no longer be found, and that player's buttons would go on
    // steering this character. It also keeps a repeated setUp with the same player from
    // subscribing twice.
    unbindInput();
    input = _player->input;
    dress();
    gameObject().setName("PlayerCharacter" + std::to_string(_player->playerIndex()));
    if (PlayerInput* in = input.get()) {
        in->releasedEvent.add(this, &BaseCharacter::onButtonReleased);
        in->pressedEvent.add(this, &BaseCharacter::onButtonPressed);
    }
    spawnEffect(APPEAR_EFFECT);
    AudioManager::playEffect(AudioID::Cheer2);
}

void BaseCharacter::dress() {
    if (CharacterOutfit* o = outfit.get()) {
        o->Setup(m_player.get());
    } else {
        engine::log::warning("character " + gameObject().name() + " has no outfit; it keeps its plain look");
    }
}

void BaseCharacter::reSetup() {
    Player* p = m_player.get();
    if (!p) {
        return;
    }
    dress();
    // A seat handed back to a person only gets its new look; the effect and sounds are for the
    // computer taking over.
    if (!p->aiControlled()) {
        return;
    }
    p->spawnEffect(AI_TOGGLE_EFFECT);
    AudioManager::playEffect(AudioID::RobotWakeUp);
    AudioManager::playEffect(AudioID::Cheer2);
}

void BaseCharacter::destroy() {
    // The effect is a separate object placed at the character's position, so it is created while
    // that position is still there to read and is not removed with the character.
    spawnEffect(DISAPPEAR_EFFECT);
    AudioManager::playEffect(AudioID::Disappointment);
    engine::destroy(&gameObject());
}

void BaseCharacter::spawnEffect(const std::string& _effect) {
    if (engine::Template* effect = engine::Resources::load(_effect)) {
        engine::instantiate(*effect, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void BaseCharacter::resetPosition() {
    const Player* p = m_player.get();
    if (!p) {
        return;
    }
    // Without a spawn point for this player index the character stays where it is.
    if (const PlayerSpawnPoint* spawn = PlayerSpawner::getSpawnposition(p->playerIndex())) {
        transform().setPositionAndRotation(spawn->getSpawnPosition(), spawn->getSpawnRotation());
    }
}

void BaseCharacter::onButtonPressed() {
    if (CharacterMovement* m = movement.get()) {
        m->buttonPressed();
    }
}

void BaseCharacter::onButtonReleased() {
    if (CharacterMovement* m = movement.get()) {
        m->buttonReleased();
    }
}

void BaseCharacter::Activate() {
    setEnabled(true);
    if (CharacterMovement* m = movement.get()) {
        m->setEnabled(true);
    }
}

// Disabling the movement also ends a running stun and lets go of the button, through
// CharacterMovement::onDisable().
void BaseCharacter::Deactivate() {
    if (CharacterMovement* m = movement.get()) {
        m->setEnabled(false);
    }
}

void BaseCharacter::unbindInput() {
    if (PlayerInput* in = input.get()) {
        in->releasedEvent.remove(this, &BaseCharacter::onButtonReleased);
        in->pressedEvent.remove(this, &BaseCharacter::onButtonPressed);
    }
}
