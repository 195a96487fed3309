/*
 * Forgets the child placements of the last step and refreshes the contacts a child pair still
 * holds.
 */
#include "engine/physics/CompoundChild.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine::detail {

void ChildPlaces::startStep(int children) {
    m_places.resize(static_cast<std::size_t>(children));
    // Entries survive the resize, so old placements must be marked unknown or they would be reused
    // after the bodies have moved.
    for (ChildPlace& place : m_places) {
        place.known = false;
    }
}

void refreshChildManifolds(btCollisionAlgorithm& algorithm, btManifoldArray& scratch, btManifoldResult* result) {
    scratch.resize(0);
    algorithm.getAllContactManifolds(scratch);
    for (int m = 0; m < scratch.size(); ++m) {
        if (scratch[m]->getNumContacts()) {
            result->setPersistentManifold(scratch[m]);
            result->refreshContactPoints();
            // The result must not go on pointing at this pair's manifold.
            result->setPersistentManifold(nullptr);
        }
    }
    scratch.resize(0);
}

} // namespace engine::detail
