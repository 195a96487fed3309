#pragma once
// A convex hull whose support search tests four or eight points at a time. Every dot product is
// formed exactly as Bullet's own hull search forms it, and ties go to the lowest index as there,
// so contacts come out bit for bit the same; only the search is faster. The character bodies are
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

    // How the support search runs: four lanes (any x86-64) or eight (processors with AVX).
    enum class Lanes { Four, Eight };

    explicit QuickHullShape(std::span<const btVector3> points);

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& dir) const override;
    const char* getName() const override { return "QuickHull"; }

    // The index Bullet's hull search picks for a direction already scaled: the highest dot
    // product, the lowest index among equals, 0 when none compares (all NaN).
    int supportIndex(const btVector3& scaledDir) const;
    // The same with a given search (eight lanes fall back to four where the processor lacks
    // them); the widest this processor runs is the one used above.
    int supportIndex(const btVector3& scaledDir, Lanes lanes) const;
    static Lanes widestLanes();

    // Some point, scaled and moved by toBox, lies strictly inside the box of the given half
    // extents about the origin; each point is formed as toBox(point * scaling) forms it.
    bool anyPointInBox(const btTransform& toBox, const btVector3& half) const;

private:
    // Eight points by coordinate, aligned so each row is one load of four or eight lanes.
    struct Block {
        alignas(32) float x[8];
        float y[8];
        float z[8];
    };
    int supportIndexFour(const btVector3& v) const;
    int supportIndexEight(const btVector3& v) const;
    bool anyPointInBoxEight(const btTransform& toBox, const btVector3& half) const;

    // The points eight at a time, the last block padded with copies of the first point (a copy
    // never wins, as the first point ties it with a lower index).
    std::vector<Block> m_blocks;
    Lanes m_lanes;
};

} // namespace engine
