/*
 * Takes the goal's world box when the component wakes and warns if no team is credited; later
 * point tests read the stored copy.
 */
#include "match/GoalBounds.h"

#include "match/BoundsSource.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

BB_REGISTER_COMPONENT(GoalBounds)

void GoalBounds::describe(engine::FieldVisitor& f) {
    f.field("m_team", m_team);
    f.field("boundsReference", boundsReference);
}

void GoalBounds::awake() {
    captureBounds();
    // GoalTracker applies the same test and leaves such a goal out of its list.
    if (m_team != TeamID::red && m_team != TeamID::blue) {
        engine::log::warning("goal box \"" + gameObject().path() + "\" credits no team; it will not count");
    }
}

void GoalBounds::captureBounds() { m_bounds = worldBoxOf(boundsReference, gameObject()); }
