/*
 * Keeps the latest level box created as the one the static test uses, and works out its world box
 * at each call, so a moved renderer counts from the next test.
 */
#include "match/LevelBounds.h"

#include "match/BoundsSource.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"

BB_REGISTER_COMPONENT(LevelBounds)

void LevelBounds::describe(engine::FieldVisitor& f) { f.field("boundsReference", boundsReference); }

void LevelBounds::awake() { s_instance = this; }

engine::Bounds LevelBounds::worldBounds() const { return worldBoxOf(boundsReference, gameObject()); }

bool LevelBounds::isInsideBounds(const glm::vec3& _point) {
    const LevelBounds* level = s_instance.get();
    return !level || level->worldBounds().contains(_point);
}
