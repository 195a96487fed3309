/*
 * Tries up to three sources for a world box and returns the first one found.
 */
#include "match/BoundsSource.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

engine::Bounds worldBoxOf(const engine::Ref<engine::MeshRenderer>& reference, const engine::GameObject& owner) {
    if (const engine::MeshRenderer* renderer = reference.get()) {
        return renderer->bounds();
    }
    if (const auto* renderer = owner.getComponent<engine::MeshRenderer>()) {
        return renderer->bounds();
    }
    // Centre and half size, so 0.5 gives a box one unit wide; a scale of 4 makes it 4 wide.
    const engine::Bounds unit{glm::vec3(0.0f), glm::vec3(0.5f)};
    return unit.transformed(owner.transform().localToWorld());
}
