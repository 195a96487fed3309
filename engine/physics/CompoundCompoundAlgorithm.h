#pragma once
// Two compound bodies (two characters) against each other. It walks both children trees exactly
// as Bullet's own compound-compound algorithm walks them, with the same tests, the same child
// pair cache and the same child algorithms, so contacts come out bit for bit the same. What it
// saves: each child's world placement and box are made once per step, and the walk's stacks and
// lists are kept from step to step instead of taken from the heap on every call.
#include "engine/physics/CompoundChild.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btHashedSimplePairCache.h>
#include <LinearMath/btTransform.h>

#include <vector>

class btCompoundShape;

namespace engine::detail {

class CompoundCompoundAlgorithm final : public btCompoundCollisionAlgorithm {
public:
    CompoundCompoundAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                              const btCollisionObjectWrapper* body1);
    ~CompoundCompoundAlgorithm() override;
    CompoundCompoundAlgorithm(const CompoundCompoundAlgorithm&) = delete;
    CompoundCompoundAlgorithm& operator=(const CompoundCompoundAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    // One side of the pair in this call.
    struct Side {
        const btCollisionObjectWrapper* wrap;
        const btCompoundShape* shape;
        ChildPlaces* places;
        const ChildPlace& place(int index) const { return places->of(wrap, shape, index); }
    };
    struct Walk;

    void removeChildPairs();
    void refreshManifolds(btManifoldResult* result);
    void walkTrees(Walk& walk, const btDbvtNode* root0, const btDbvtNode* root1, const btTransform& xform);
    void processChildren(Walk& walk, int index0, int index1);
    void dropSeparatedPairs(Walk& walk);

    btHashedSimplePairCache m_childPairs;
    btSimplePairArray m_removePairs;
    int m_revision0;
    int m_revision1;
    btManifoldArray m_manifolds;
    btAlignedObjectArray<btDbvt::sStkNN> m_stack;
    ChildPlaces m_places0;
    ChildPlaces m_places1;
};

} // namespace engine::detail
