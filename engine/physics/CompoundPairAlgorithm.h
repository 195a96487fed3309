#pragma once
// A compound body (a character: sphere and hull) against one convex shape. It walks the children
// exactly as Bullet's own compound algorithm walks them, in the same order with the same tests and
// the same child algorithms, so contacts come out bit for bit the same. What it saves: each
// child's world placement and box, and the other shape's box, are made once per step instead of
// again for every test that needs them.
#include "engine/physics/CompoundChild.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <LinearMath/btTransform.h>

#include <vector>

class btCompoundShape;

namespace engine::detail {

class CompoundPairAlgorithm final : public btCompoundCollisionAlgorithm {
public:
    CompoundPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, bool swapped);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;

    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool swapped) { m_swapped = swapped; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    struct Walk;

    void walkTree(Walk& walk, const btDbvtNode* node, const btDbvtVolume& bounds);
    void refreshManifolds(btManifoldResult* result);
    void processChild(Walk& walk, int index);
    void dropSeparatedChildren(Walk& walk);

    btManifoldArray m_manifolds;
    ChildPlaces m_places;
};

} // namespace engine::detail
