/*
 * Builds the character for a seat: getSpawnposition finds the seat's marker, and createCharacter
 * places the selected template there. A missing marker or template has a fallback, but a template
 * without a BaseCharacter gives null, which the caller must check. The caller keeps the returned
 * character and removes it later.
 */
#include "match/PlayerSpawner.h"

#include "match/CharacterSelection.h"
#include "physics/Layers.h"
#include "match/PlayerSpawnPoint.h"
#include "physics/BaseCharacter.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

#include <algorithm>
#include <string>

namespace {

engine::Template* characterTemplate() {
    // A missing template is logged by the loader; the seat then plays with a bare body.
    return engine::Resources::load(CharacterSelection::currentCharacter);
}

} // namespace

PlayerSpawnPoint* PlayerSpawner::getSpawnposition(int _playerIndex) {
    auto& list = PlayerSpawnPoint::registeredPositions;
    // Has to come before the sort, whose comparison dereferences each entry.
    std::erase_if(list, [](const auto& r) { return !r; });
    // An index set after registering (a marker made in code) still sorts right.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return PlayerSpawnPoint::compare(*a, *b) < 0; });
    // The seat number is a place in the sorted list: with four markers, 0 to 3 are valid, while -1
    // or 4 logs the error and returns null.
    if (_playerIndex < 0 || _playerIndex >= static_cast<int>(list.size())) {
        engine::log::error("no spawn point for player " + std::to_string(_playerIndex) + " (the pitch has " +
                           std::to_string(list.size()) + ")");
        return nullptr;
    }
    return list[static_cast<std::size_t>(_playerIndex)].get();
}

BaseCharacter* PlayerSpawner::createCharacter(int _playerIndex) {
    glm::vec3 position(0.0f);
    // glm takes w first, so this is no rotation. A seat without a marker starts unturned at the
    // world origin.
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (const PlayerSpawnPoint* spawn = getSpawnposition(_playerIndex)) {
        position = spawn->getSpawnPosition();
        rotation = spawn->getSpawnRotation();
    }
    engine::GameObject* object = nullptr;
    if (engine::Template* tpl = characterTemplate()) {
        object = engine::instantiate(*tpl, position, rotation);
    } else {
        object = engine::createObject("Character");
        // The bare body has no template to give it a layer. GoalTracker plays no bump sound for
        // contacts on this one.
        object->setLayer(Layers::Tenors);
        object->transform().setPositionAndRotation(position, rotation);
        object->addComponent<BaseCharacter>();
    }
    auto* character = object->getComponent<BaseCharacter>();
    if (!character) {
        engine::log::error("character template \"" + CharacterSelection::currentCharacter + "\" has no BaseCharacter");
        // The copy is already in the scene, so it is removed before the failure is returned.
        engine::destroy(object);
        return nullptr;
    }
    return character;
}
