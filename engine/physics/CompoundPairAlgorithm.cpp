/*
 * Collides the children of one compound shape with another shape, running a child algorithm for
 * each child whose box meets the other's. processCollision finds out which body is the compound,
 * renews the child array if the shape's revision changed, refreshes old contacts, picks children
 * through the tree or one by one, and then frees the algorithms of children that have moved apart.
 * The algorithms sit in the base class's array by child index and last from step to step; the
 * child placements and the other shape's box are made on demand for one call.
 */
#include "engine/physics/CompoundPairAlgorithm.h"

#include "engine/physics/TransformProduct.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <new>

namespace engine::detail {

// What one call works on; the other shape's world box is made on first use.
struct CompoundPairAlgorithm::Walk {
    const btCollisionObjectWrapper* compound;
    const btCollisionObjectWrapper* other;
    const btCompoundShape* shape;
    const btDispatcherInfo& info;
    btManifoldResult* result;
    btVector3 otherMin{0, 0, 0}, otherMax{0, 0, 0};
    bool otherKnown = false;

    // Must be called before otherMin or otherMax is read; until then both are just zero.
    void otherBox() {
        if (!otherKnown) {
            other->getCollisionShape()->getAabb(other->getWorldTransform(), otherMin, otherMax);
            otherKnown = true;
        }
    }
};

// swapped is true when the compound is body1; the base uses it to find the compound and set up the
// child array.
CompoundPairAlgorithm::CompoundPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                             const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1, bool swapped)
    : btCompoundCollisionAlgorithm(ci, body0, body1, swapped) {}

btCollisionAlgorithm* CompoundPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // Larger than the dispatcher's pool blocks, so from the heap; the dispatcher frees it there.
    void* memory = btAlignedAlloc(sizeof(CompoundPairAlgorithm), 16);
    return new (memory) CompoundPairAlgorithm(ci, body0, body1, m_swapped);
}

void CompoundPairAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                             btManifoldResult* result) {
    // Closest-point queries widen every box; they are rare, so Bullet's own walk serves them.
    if (result->m_closestPointDistanceThreshold != 0) {
        btCompoundCollisionAlgorithm::processCollision(body0, body1, info, result);
        return;
    }
    const btCollisionObjectWrapper* compound = m_isSwapped ? body1 : body0;
    const btCollisionObjectWrapper* other = m_isSwapped ? body0 : body1;
    const auto* shape = static_cast<const btCompoundShape*>(compound->getCollisionShape());
    if (shape->getUpdateRevision() != m_compoundShapeRevision) {
        // The old algorithms must go before the array is set up again, or their pointers would be
        // lost. The bodies are passed in their original order because the base applies the swap
        // itself.
        removeChildAlgorithms();
        preallocateChildAlgorithms(body0, body1);
        m_compoundShapeRevision = shape->getUpdateRevision();
    }
    const int children = m_childCollisionAlgorithms.size();
    if (children == 0) {
        return;
    }
    // Old contacts are brought up to date first, so the child algorithms merge new points into a
    // current set.
    refreshManifolds(result);

    m_places.startStep(children);
    Walk walk{compound, other, shape, info, result};
    if (const btDbvt* tree = shape->getDynamicAabbTree()) {
        // The other shape's box in the compound's frame picks the children worth a closer look.
        const btTransform otherInCompound = bt::product(compound->getWorldTransform().inverse(), other->getWorldTransform());
        btVector3 localMin, localMax;
        // Asks the shape for its box in this frame directly; turning a finished world box would
        // give a looser one.
        other->getCollisionShape()->getAabb(otherInCompound, localMin, localMax);
        const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(localMin, localMax);
        if (tree->m_root) {
            walkTree(walk, tree->m_root, bounds);
        }
    } else {
        // Without a tree every child is tried, and the box test in processChild does the sorting
        // out.
        for (int i = 0; i < children; ++i) {
            processChild(walk, i);
        }
    }
    // The walk does not reach distant children, so their algorithms are looked for separately,
    // after it.
    dropSeparatedChildren(walk);
}

// The children whose boxes meet the bounds, in the order Bullet's stack walk takes them: the
// second child's subtree before the first's.
void CompoundPairAlgorithm::walkTree(Walk& walk, const btDbvtNode* node, const btDbvtVolume& bounds) {
    // A node's box encloses its whole subtree, so a miss here rules out all the children below it.
    if (!Intersect(node->volume, bounds)) {
        return;
    }
    if (node->isinternal()) {
        walkTree(walk, node->childs[1], bounds);
        walkTree(walk, node->childs[0], bounds);
    } else {
        processChild(walk, node->dataAsInt);
    }
}

void CompoundPairAlgorithm::refreshManifolds(btManifoldResult* result) {
    for (int i = 0; i < m_childCollisionAlgorithms.size(); ++i) {
        // A slot is null while its child has no algorithm, and then there are no contacts to
        // refresh.
        if (m_childCollisionAlgorithms[i]) {
            refreshChildManifolds(*m_childCollisionAlgorithms[i], m_manifolds, result);
        }
    }
}

void CompoundPairAlgorithm::processChild(Walk& walk, int index) {
    const btCollisionShape* child = walk.shape->getChildShape(index);
    const ChildPlace& place = m_places.of(walk.compound, walk.shape, index);
    walk.otherBox();
    // The hook gets the other shape first and the child second, whichever body is the compound.
    if (gCompoundChildShapePairCallback && !gCompoundChildShapePairCallback(walk.other->getCollisionShape(), child)) {
        return;
    }
    // The tree compared boxes in the compound's frame. World boxes enclose the same shapes
    // differently, so a child can pass there and still fail here.
    if (!TestAabbAgainstAabb2(place.min, place.max, walk.otherMin, walk.otherMax)) {
        return;
    }
    const btCollisionObjectWrapper childWrap(walk.compound, child, walk.compound->getCollisionObject(), place.world, -1,
                                             index);
    // A reference to the slot itself, so an algorithm made below is kept for later steps.
    btCollisionAlgorithm*& algorithm = m_childCollisionAlgorithms[index];
    if (!algorithm) {
        // The child goes first even when the compound is body1; the processCollision call below
        // keeps the same order.
        algorithm = m_dispatcher->findAlgorithm(&childWrap, walk.other, m_sharedManifold, BT_CONTACT_POINT_ALGORITHMS);
    }
    btManifoldResult* result = walk.result;
    // The result may hold the compound on either side. Comparing collision objects shows which
    // wrapper the child has to stand in for.
    const bool first = result->getBody0Internal() == walk.compound->getCollisionObject();
    const btCollisionObjectWrapper* saved = first ? result->getBody0Wrap() : result->getBody1Wrap();
    if (first) {
        result->setBody0Wrap(&childWrap);
        result->setShapeIdentifiersA(-1, index);
    } else {
        result->setBody1Wrap(&childWrap);
        result->setShapeIdentifiersB(-1, index);
    }
    algorithm->processCollision(&childWrap, walk.other, walk.info, result);
    if (first) {
        // childWrap ends with this call, so the result gets its former wrapper back.
        result->setBody0Wrap(saved);
    } else {
        result->setBody1Wrap(saved);
    }
}

void CompoundPairAlgorithm::dropSeparatedChildren(Walk& walk) {
    for (int i = 0; i < m_childCollisionAlgorithms.size(); ++i) {
        if (!m_childCollisionAlgorithms[i]) {
            continue;
        }
        // Children the walk has placed are reused; a distant one is placed now for the first time
        // in this step.
        const ChildPlace& place = m_places.of(walk.compound, walk.shape, i);
        walk.otherBox();
        // There is no margin: once the boxes part on one axis, the child's algorithm goes, and its
        // contacts with it.
        if (!TestAabbAgainstAabb2(place.min, place.max, walk.otherMin, walk.otherMax)) {
            m_childCollisionAlgorithms[i]->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(m_childCollisionAlgorithms[i]);
            // The empty slot keeps later loops off the freed algorithm and lets processChild make
            // a new one when the boxes meet again.
            m_childCollisionAlgorithms[i] = nullptr;
        }
    }
}

} // namespace engine::detail
