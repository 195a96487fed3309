#pragma once
// What our two compound walks share: a child's placement in one step, and bringing a child
// pair's contacts up to date with where the bodies are now.
#include "engine/physics/TransformProduct.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btTransform.h>

#include <vector>

class btManifoldResult;

namespace engine::detail {

// One child's world placement and box in this step, made when first asked for.
struct ChildPlace {
    btTransform world;
    btVector3 min, max;
    bool known = false;
};

// The placements of one compound's children in this step.
class ChildPlaces {
public:
    // A new step: `children` places, none made yet.
    void startStep(int children);
    // Child `index` of `shape` on `body`, placed as Bullet's own walks place it (inline: it is
    // built with the walks, which round as Bullet does).
    const ChildPlace& of(const btCollisionObjectWrapper* body, const btCompoundShape* shape, int index) {
        ChildPlace& place = m_places[static_cast<std::size_t>(index)];
        if (!place.known) {
            place.world = bt::product(body->getWorldTransform(), shape->getChildTransform(index));
            shape->getChildShape(index)->getAabb(place.world, place.min, place.max);
            place.known = true;
        }
        return place;
    }

private:
    std::vector<ChildPlace> m_places;
};

// Every manifold of the child pair's algorithm that holds contacts is refreshed, as Bullet's own
// walks do at the start of a step. `scratch` is left empty.
void refreshChildManifolds(btCollisionAlgorithm& algorithm, btManifoldArray& scratch, btManifoldResult* result);

} // namespace engine::detail
