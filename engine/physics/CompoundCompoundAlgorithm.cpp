/*
 * Collides two compound shapes by walking both children trees together and running a child
 * algorithm for each pair of children whose boxes come near. processCollision drops the cached
 * pairs if a shape's revision changed, refreshes old contacts, resets the placements, walks the
 * trees and at last frees the pairs that have moved apart. m_childPairs owns the child algorithms
 * through its user pointers and keeps them from step to step, while the placements hold for one
 * call only. If either shape has no tree, Bullet's base class does the work.
 */
#include "engine/physics/CompoundCompoundAlgorithm.h"

#include "engine/physics/TransformProduct.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <new>

namespace engine::detail {

// The state of one processCollision call. It points into the caller's arguments, so it must not
// outlive that call.
struct CompoundCompoundAlgorithm::Walk {
    Side side0;
    Side side1;
    const btDispatcherInfo& info;
    btManifoldResult* result;
    btVector3 threshold;
};

namespace {

// The second node's box moved into the first one's frame, widened by the threshold.
bool nodesMeet(const btDbvtAabbMm& a, const btDbvtAabbMm& b, const btTransform& xform, const btVector3& threshold) {
    btVector3 min, max;
    // The turned box is enclosed in a new axis-aligned one, which can be larger than the original.
    // That may let a distant pair through, but it does not lose a near one.
    btTransformAabb(b.Mins(), b.Maxs(), 0.f, xform, min, max);
    min -= threshold;
    max += threshold;
    const btDbvtAabbMm moved = btDbvtAabbMm::FromMM(min, max);
    return Intersect(a, moved);
}

} // namespace

// Both bodies must carry compound shapes, as the casts are not checked. The revisions are noted
// here so that the first step does not take the shapes for changed.
CompoundCompoundAlgorithm::CompoundCompoundAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                     const btCollisionObjectWrapper* body0,
                                                     const btCollisionObjectWrapper* body1)
    : btCompoundCollisionAlgorithm(ci, body0, body1, false),
      m_revision0(static_cast<const btCompoundShape*>(body0->getCollisionShape())->getUpdateRevision()),
      m_revision1(static_cast<const btCompoundShape*>(body1->getCollisionShape())->getUpdateRevision()) {}

// The cache does not free the algorithms its pairs point to, so this has to happen before the
// members are destroyed.
CompoundCompoundAlgorithm::~CompoundCompoundAlgorithm() { removeChildPairs(); }

btCollisionAlgorithm* CompoundCompoundAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // Larger than the dispatcher's pool blocks, so from the heap; the dispatcher frees it there.
    void* memory = btAlignedAlloc(sizeof(CompoundCompoundAlgorithm), 16);
    return new (memory) CompoundCompoundAlgorithm(ci, body0, body1);
}

void CompoundCompoundAlgorithm::removeChildPairs() {
    btSimplePairArray& pairs = m_childPairs.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        if (auto* algorithm = static_cast<btCollisionAlgorithm*>(pairs[i].m_userPointer)) {
            // The memory belongs to the dispatcher, so the destructor is called by hand and the
            // block handed back; a plain delete would be wrong here.
            algorithm->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(algorithm);
        }
    }
    m_childPairs.removeAllPairs();
}

// Appends to the caller's list without clearing it. Algorithms made for closest-point queries are
// not cached and so do not appear.
void CompoundCompoundAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    btSimplePairArray& pairs = m_childPairs.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        if (auto* algorithm = static_cast<btCollisionAlgorithm*>(pairs[i].m_userPointer)) {
            algorithm->getAllContactManifolds(manifolds);
        }
    }
}

void CompoundCompoundAlgorithm::refreshManifolds(btManifoldResult* result) {
    btSimplePairArray& pairs = m_childPairs.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        if (auto* algorithm = static_cast<btCollisionAlgorithm*>(pairs[i].m_userPointer)) {
            refreshChildManifolds(*algorithm, m_manifolds, result);
        }
    }
}

void CompoundCompoundAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                                 btManifoldResult* result) {
    const auto* shape0 = static_cast<const btCompoundShape*>(body0->getCollisionShape());
    const auto* shape1 = static_cast<const btCompoundShape*>(body1->getCollisionShape());
    const btDbvt* tree0 = shape0->getDynamicAabbTree();
    const btDbvt* tree1 = shape1->getDynamicAabbTree();
    if (!tree0 || !tree1) {
        btCompoundCollisionAlgorithm::processCollision(body0, body1, info, result);
        return;
    }
    // Pairs are cached by child index. After a change to the children, index 3 may name another
    // child, and its old algorithm would go on with the wrong shape.
    if (shape0->getUpdateRevision() != m_revision0 || shape1->getUpdateRevision() != m_revision1) {
        removeChildPairs();
        m_revision0 = shape0->getUpdateRevision();
        m_revision1 = shape1->getUpdateRevision();
    }
    // Comes before the walk, so that old contact points match the present placement of the bodies
    // when the child algorithms add new ones.
    refreshManifolds(result);

    // Must run before the first place() call: it sizes the arrays and forgets the last step's
    // placements.
    m_places0.startStep(shape0->getNumChildShapes());
    m_places1.startStep(shape1->getNumChildShapes());
    const btScalar t = result->m_closestPointDistanceThreshold;
    Walk walk{{body0, shape0, &m_places0}, {body1, shape1, &m_places1}, info, result, btVector3(t, t, t)};
    // Carries body 1's frame into body 0's. With the bodies unrotated at x = 10 and x = 12, body
    // 1's origin lands at x = 2.
    const btTransform xform = bt::product(body0->getWorldTransform().inverse(), body1->getWorldTransform());
    walkTrees(walk, tree0->m_root, tree1->m_root, xform);
    // Comes last, because the walk passes over distant pairs and so does not notice a cached pair
    // that has drifted apart.
    dropSeparatedPairs(walk);
}

// Both trees node pair by node pair, in the order Bullet's walk takes them.
void CompoundCompoundAlgorithm::walkTrees(Walk& walk, const btDbvtNode* root0, const btDbvtNode* root1,
                                          const btTransform& xform) {
    // A tree without nodes has no root, and then there is nothing to test.
    if (!root0 || !root1) {
        return;
    }
    if (m_stack.size() < btDbvt::DOUBLE_STACKSIZE) {
        m_stack.resize(btDbvt::DOUBLE_STACKSIZE);
    }
    int depth = 1;
    // One step pushes at most four entries. With 128 slots the limit is 124, and a push at depth
    // 124 just fills the stack.
    int limit = m_stack.size() - 4;
    m_stack[0] = btDbvt::sStkNN(root0, root1);
    do {
        // A copy, not a reference: the resize below may move the stack's memory.
        const btDbvt::sStkNN p = m_stack[--depth];
        if (!nodesMeet(p.a->volume, p.b->volume, xform, walk.threshold)) {
            continue;
        }
        if (depth > limit) {
            m_stack.resize(m_stack.size() * 2);
            limit = m_stack.size() - 4;
        }
        // Entries come off in reverse, so the two second children are taken first. This sets the
        // order in which child pairs are processed; changing the pushes could change the contacts.
        if (p.a->isinternal() && p.b->isinternal()) {
            m_stack[depth++] = btDbvt::sStkNN(p.a->childs[0], p.b->childs[0]);
            m_stack[depth++] = btDbvt::sStkNN(p.a->childs[1], p.b->childs[0]);
            m_stack[depth++] = btDbvt::sStkNN(p.a->childs[0], p.b->childs[1]);
            m_stack[depth++] = btDbvt::sStkNN(p.a->childs[1], p.b->childs[1]);
        } else if (p.a->isinternal()) {
            // The other node is a leaf, so it stays while this side goes one level down.
            m_stack[depth++] = btDbvt::sStkNN(p.a->childs[0], p.b);
            m_stack[depth++] = btDbvt::sStkNN(p.a->childs[1], p.b);
        } else if (p.b->isinternal()) {
            m_stack[depth++] = btDbvt::sStkNN(p.a, p.b->childs[0]);
            m_stack[depth++] = btDbvt::sStkNN(p.a, p.b->childs[1]);
        } else {
            processChildren(walk, p.a->dataAsInt, p.b->dataAsInt);
        }
    } while (depth);
}

void CompoundCompoundAlgorithm::processChildren(Walk& walk, int index0, int index1) {
    const btCollisionShape* child0 = walk.side0.shape->getChildShape(index0);
    const btCollisionShape* child1 = walk.side1.shape->getChildShape(index1);
    // Both references stay valid to the end, since the placement arrays are resized only in
    // startStep.
    const ChildPlace& place0 = walk.side0.place(index0);
    const ChildPlace& place1 = walk.side1.place(index1);
    if (gCompoundCompoundChildShapePairCallback && !gCompoundCompoundChildShapePairCallback(child0, child1)) {
        return;
    }
    // World boxes this time, not boxes turned into body 0's frame. Widening one side is enough to
    // accept gaps up to the threshold.
    if (!TestAabbAgainstAabb2(place0.min - walk.threshold, place0.max + walk.threshold, place1.min, place1.max)) {
        return;
    }
    const btCollisionObjectWrapper wrap0(walk.side0.wrap, child0, walk.side0.wrap->getCollisionObject(), place0.world,
                                         -1, index0);
    const btCollisionObjectWrapper wrap1(walk.side1.wrap, child1, walk.side1.wrap->getCollisionObject(), place1.world,
                                         -1, index1);
    btManifoldResult* result = walk.result;
    btCollisionAlgorithm* algorithm = nullptr;
    bool once = false;
    // A closest-point query gets an algorithm of its own without the shared manifold, freed again
    // below, so the cached contacts stay untouched.
    if (result->m_closestPointDistanceThreshold > 0) {
        algorithm = m_dispatcher->findAlgorithm(&wrap0, &wrap1, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
        once = true;
    } else if (btSimplePair* pair = m_childPairs.findPair(index0, index1)) {
        // A known pair goes on with its algorithm from earlier steps, and so with the contacts it
        // holds.
        algorithm = static_cast<btCollisionAlgorithm*>(pair->m_userPointer);
    } else {
        algorithm = m_dispatcher->findAlgorithm(&wrap0, &wrap1, m_sharedManifold, BT_CONTACT_POINT_ALGORITHMS);
        // findPair has just found nothing, so this is a new entry and no older algorithm is
        // overwritten.
        m_childPairs.addOverlappingPair(index0, index1)->m_userPointer = algorithm;
    }
    const btCollisionObjectWrapper* saved0 = result->getBody0Wrap();
    const btCollisionObjectWrapper* saved1 = result->getBody1Wrap();
    result->setBody0Wrap(&wrap0);
    result->setBody1Wrap(&wrap1);
    // New contact points are tagged with these indices, which tell later readers which child was
    // hit.
    result->setShapeIdentifiersA(-1, index0);
    result->setShapeIdentifiersB(-1, index1);
    algorithm->processCollision(&wrap0, &wrap1, walk.info, result);
    // wrap0 and wrap1 are locals, so the result must point back to the callers' wrappers before
    // this returns.
    result->setBody0Wrap(saved0);
    result->setBody1Wrap(saved1);
    if (once) {
        algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algorithm);
    }
}

void CompoundCompoundAlgorithm::dropSeparatedPairs(Walk& walk) {
    btSimplePairArray& pairs = m_childPairs.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* algorithm = static_cast<btCollisionAlgorithm*>(pairs[i].m_userPointer);
        if (!algorithm) {
            continue;
        }
        const ChildPlace& place0 = walk.side0.place(pairs[i].m_indexA);
        const ChildPlace& place1 = walk.side1.place(pairs[i].m_indexB);
        // Both sides are widened here: with a threshold of 0.1 a pair goes only when the gap on an
        // axis exceeds 0.2, while processChildren accepts up to 0.1. So a pair it has just
        // accepted is not dropped.
        if (!TestAabbAgainstAabb2(place0.min - walk.threshold, place0.max + walk.threshold, place1.min - walk.threshold,
                                  place1.max + walk.threshold)) {
            algorithm->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(algorithm);
            // Only noted for now, because removing a pair moves others about in the array this
            // loop is walking.
            m_removePairs.push_back(btSimplePair(pairs[i].m_indexA, pairs[i].m_indexB));
        }
    }
    for (int i = 0; i < m_removePairs.size(); ++i) {
        m_childPairs.removeOverlappingPair(m_removePairs[i].m_indexA, m_removePairs[i].m_indexB);
    }
    m_removePairs.clear();
}

} // namespace engine::detail
