/*
 * Fills a dispatcher's table of pair types so that two compounds meet in one walk and a compound
 * against any other type meets in another, with a swapped variant for when the compound comes
 * second.
 */
#include "engine/physics/CompoundWalks.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine::detail {

void CompoundWalks::registerWith(btCollisionDispatcher& dispatcher) {
    dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, &m_compounds);
    for (int other = 0; other < MAX_BROADPHASE_COLLISION_TYPES; ++other) {
        if (other != COMPOUND_SHAPE_PROXYTYPE) {
            dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, other, &m_pairs);
            dispatcher.registerCollisionCreateFunc(other, COMPOUND_SHAPE_PROXYTYPE, &m_swappedPairs);
        }
    }
}

} // namespace engine::detail
