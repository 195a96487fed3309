/*
 * Fills a seat in a fixed order. The object comes from the template or, failing that, from
 * makeBarePlayer; it is then named, set up with its index, put on a team and last given its
 * character. Both sources end in one Player pointer, so the later steps need not know which was
 * used.
 */
#include "match/Players.h"

#include "input/PlayerInput.h"
#include "match/Player.h"
#include "match/Teams.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

#include <string>

namespace {

constexpr std::string_view CLONE_SUFFIX = "(Clone)";

// Without the template a seat still works: the same two components, made in code.
Player* makeBarePlayer() {
    engine::log::warning("no player template \"" + std::string(Players::path) + "\"; using a bare player");
    engine::GameObject* object = engine::createObject("Player");
    auto* input = object->addComponent<PlayerInput>();
    auto* player = object->addComponent<Player>();
    // No template has linked the two components here, so the player is given its input by hand.
    player->input = input;
    return player;
}

} // namespace

Player* Players::createPlayer(int _index) {
    if (_index < 0 || _index > 3) {
        engine::log::error("no seat " + std::to_string(_index) + "; seats are 0 to 3");
        return nullptr;
    }
    Player* player = nullptr;
    if (engine::Template* tpl = engine::Resources::load(path)) {
        engine::GameObject* object = engine::instantiate(*tpl);
        player = object->getComponent<Player>();
        if (!player) {
            engine::log::error("player template \"" + std::string(path) + "\" has no Player");
            engine::destroy(object);
        }
    }
    if (!player) {
        player = makeBarePlayer();
    }
    engine::GameObject& object = player->gameObject();
    std::string name = object.name();
    // The suffix is cut before the seat number goes on: "Player(Clone)" on seat 0 becomes
    // "Player1".
    if (name.ends_with(CLONE_SUFFIX)) {
        name.erase(name.size() - CLONE_SUFFIX.size());
    }
    object.setName(name + std::to_string(_index + 1));
    player->setup(_index);
    // The low bit picks the side: seats 0 and 2 give id 1 (red), seats 1 and 3 give id 2 (blue).
    Teams::get(static_cast<TeamID>((_index & 1) + 1))->addPlayer(player);
    player->createCharacter();
    return player;
}
