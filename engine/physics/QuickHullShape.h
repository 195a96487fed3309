#pragma once
// A convex hull whose support search tests four points at a time. Every dot product is formed
// exactly as Bullet's own hull search forms it, and ties go to the lowest index as there, so
// contacts come out bit for bit the same; only the search is faster. The character bodies are
// 32-point hulls and this search is the hottest loop of a match.
//
// The shape reports Bullet's custom polyhedral type: Bullet's inline hull search is then skipped
// in favour of the virtual one below, and every other rule for polyhedra still applies.
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <span>
#include <vector>

namespace engine {

class QuickHullShape final : public btConvexHullShape {
public:
    static constexpr int kShapeType = CUSTOM_POLYHEDRAL_SHAPE_TYPE;

    explicit QuickHullShape(std::span<const btVector3> points);

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& dir) const override;
    const char* getName() const override { return "QuickHull"; }

    // The index Bullet's hull search picks for a direction already scaled: the highest dot
    // product, the lowest index among equals, 0 when none compares (all NaN).
    int supportIndex(const btVector3& scaledDir) const;

private:
    // Four points by coordinate, aligned so the search reads each row in one load.
    struct Block {
        alignas(16) float x[4];
        float y[4];
        float z[4];
    };
    // The points four at a time, the last block padded with copies of the first point (a copy
    // never wins, as the first point ties it with a lower index).
    std::vector<Block> m_blocks;
};

} // namespace engine
