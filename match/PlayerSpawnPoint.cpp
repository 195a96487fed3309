/*
 * Keeps one static list of markers sorted by index; markers join it on waking and leave it when
 * destroyed. PlayerSpawner picks by place in the list, so the indexes should run from 0 without
 * gaps: markers 0, 2 and 3 would serve seats 0, 1 and 2.
 */
#include "match/PlayerSpawnPoint.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

#include <algorithm>

BB_REGISTER_COMPONENT(PlayerSpawnPoint)

glm::vec3 PlayerSpawnPoint::getSpawnPosition() const { return transform().position(); }

glm::quat PlayerSpawnPoint::getSpawnRotation() const { return transform().rotation(); }

int PlayerSpawnPoint::compare(const PlayerSpawnPoint& a, const PlayerSpawnPoint& b) {
    if (a.playerTargetIndex > b.playerTargetIndex) {
        return 1;
    }
    return a.playerTargetIndex < b.playerTargetIndex ? -1 : 0;
}

void PlayerSpawnPoint::describe(engine::FieldVisitor& f) { f.field("playerTargetIndex", playerTargetIndex); }

void PlayerSpawnPoint::awake() { registerSpawnPoint(); }

void PlayerSpawnPoint::registerSpawnPoint() {
    auto& list = registeredPositions;
    if (list.capacity() < 4) {
        list.reserve(4);
    }
    // Markers of an unloaded pitch would shift every seat's marker after a reload.
    std::erase_if(list, [](const auto& r) { return !r; });
    list.emplace_back(this);
    // Needs the empty references gone, since compare dereferences both sides. Being stable, it
    // keeps markers of equal index in the order they registered.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
}

void PlayerSpawnPoint::onDestroy() {
    std::erase_if(registeredPositions, [this](const auto& r) { return !r || r.get() == this; });
}
