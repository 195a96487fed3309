// STAND-IN until the characters land; see BaseCharacter.h.
#include "match/placeholder/BaseCharacter.h"

#include "input/PlayerInput.h"
#include "match/Player.h"
#include "match/PlayerSpawnPoint.h"
#include "match/PlayerSpawner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

BB_REGISTER_COMPONENT(BaseCharacter)

Player* BaseCharacter::player() const { return m_player.get(); }

void BaseCharacter::awake() {
    // Stands still until its round starts.
    setEnabled(false);
}

// Binds the character to a player: names the object after the player's index and listens to that
// player's button events. A null player clears the link and returns before the name or input is
// touched.
void BaseCharacter::setUp(Player* _player, Team* /*_team*/) {
    m_player = _player;
    if (!_player) {
        return;
    }
    // Has to run while input still points at the old source, or its handlers could no longer be
    // found and removed. It also keeps a repeated setUp from subscribing twice.
    unbindInput();
    input = _player->input;
    gameObject().setName("PlayerCharacter" + std::to_string(_player->playerIndex()));
    if (PlayerInput* in = input.get()) {
        in->releasedEvent.add(this, &BaseCharacter::onButtonReleased);
        in->pressedEvent.add(this, &BaseCharacter::onButtonPressed);
    }
}

void BaseCharacter::reSetup() {}

void BaseCharacter::destroy() { engine::destroy(&gameObject()); }

// Spawns the effect unrotated at the character's position; a path without a template spawns
// nothing.
void BaseCharacter::spawnEffect(const std::string& _effect) {
    if (engine::Template* effect = engine::Resources::load(_effect)) {
        engine::instantiate(*effect, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

// Looks the marker up again by player index. Without a player or a marker the character stays
// where it is.
void BaseCharacter::resetPosition() {
    const Player* p = m_player.get();
    if (!p) {
        return;
    }
    if (const PlayerSpawnPoint* spawn = PlayerSpawner::getSpawnposition(p->playerIndex())) {
        transform().setPositionAndRotation(spawn->getSpawnPosition(), spawn->getSpawnRotation());
    }
}

void BaseCharacter::onButtonPressed() { m_buttonDown = true; }

void BaseCharacter::onButtonReleased() { m_buttonDown = false; }

void BaseCharacter::Activate() { setEnabled(true); }

void BaseCharacter::Deactivate() { m_buttonDown = false; }

// Keeps the input from calling into a destroyed component.
void BaseCharacter::onDestroy() { unbindInput(); }

void BaseCharacter::unbindInput() {
    if (PlayerInput* in = input.get()) {
        in->releasedEvent.remove(this, &BaseCharacter::onButtonReleased);
        in->pressedEvent.remove(this, &BaseCharacter::onButtonPressed);
    }
}
