#pragma once
// What our two compound walks share: a child's placement in one step, and bringing a child
// pair's contacts up to date with where the bodies are now.
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <LinearMath/btTransform.h>

class btManifoldResult;

namespace engine::detail {

// One child's world placement and box in this step, made when first asked for.
struct ChildPlace {
    btTransform world;
    btVector3 min, max;
    bool known = false;
};

// Every manifold of the child pair's algorithm that holds contacts is refreshed, as Bullet's own
// walks do at the start of a step. `scratch` is left empty.
void refreshChildManifolds(btCollisionAlgorithm& algorithm, btManifoldArray& scratch, btManifoldResult* result);

} // namespace engine::detail
