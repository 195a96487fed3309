// The quick hull search picks the very point Bullet's own hull search picks, for every direction:
// random ones, the axes and their ties, zero, huge and tiny ones, and directions with NaN.
#include "engine/physics/QuickHullShape.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

// Asks QuickHullShape and a plain reference the same questions and demands the same answers:
// support points and bounds are held against btConvexHullShape, and the corner test against a
// simple loop over the points. Points come from a fixed prism or a random cloud, directions from a
// list of awkward cases plus random ones, all drawn from generators with fixed seeds. Results are
// compared by their bits, since == would take 0 and -0 for equal and NaN for different from
// itself. Mismatches are counted and checked once at the end, so a broken search gives one number
// instead of thousands of failures.
bool sameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a.x(), &b.x(), sizeof(float)) == 0 && std::memcmp(&a.y(), &b.y(), sizeof(float)) == 0 &&
           std::memcmp(&a.z(), &b.z(), sizeof(float)) == 0;
}

// The character body: two 16-gons, 1.5 m apart.
std::vector<btVector3> prism() {
    const float ring[16][2] = {{0, 0.765f},       {0.293f, 0.706f},  {0.541f, 0.541f},  {0.706f, 0.293f},
                               {0.765f, 0},       {0.706f, -0.293f}, {0.541f, -0.541f}, {0.293f, -0.706f},
                               {0, -0.765f},      {-0.293f, -0.706f}, {-0.541f, -0.541f}, {-0.706f, -0.293f},
                               {-0.765f, 0},      {-0.706f, 0.293f}, {-0.541f, 0.541f}, {-0.293f, 0.706f}};
    std::vector<btVector3> points;
    // The lower ring is added first, so point i and point i + 16 differ only in height. A flat
    // direction ties them, and the lower index has to win.
    for (const float y : {0.1f, 1.6f}) {
        for (const auto& p : ring) {
            points.emplace_back(p[0], y, p[1]);
        }
    }
    return points;
}

// Points fill the whole cube, so the larger clouds also hold points inside the hull.
std::vector<btVector3> cloud(int count, std::mt19937& rng) {
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<btVector3> points;
    for (int i = 0; i < count; ++i) {
        points.emplace_back(u(rng), u(rng), u(rng));
    }
    return points;
}

std::vector<btVector3> directions(std::mt19937& rng) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero and negative zero make every point tie. 1e-30 vanishes when squared and 1e30 overflows,
    // which strains any normalising, and infinity times a zero coordinate gives NaN, for which
    // comparisons are false.
    std::vector<btVector3> dirs = {{0, 0, 0},   {1, 0, 0},    {-1, 0, 0}, {0, 1, 0},  {0, -1, 0}, {0, 0, 1},
                                   {0, 0, -1},  {1, 1, 0},    {1, 0, 1},  {-1, 0, -1}, {-0.0f, 0, -0.0f},
                                   {1e-30f, 0, 0}, {1e30f, 1e30f, 0}, {inf, 0, 0}, {nan, 0, 0}, {nan, nan, nan},
                                   {1, nan, 0}, {inf, -inf, 0}};
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int i = 0; i < 20000; ++i) {
        btVector3 d(u(rng), u(rng), u(rng));
        // A quarter of the random directions is flat and another quarter nearly upright; the
        // remaining half stays as drawn.
        if (i % 4 == 1) {
            d.setY(0.0f); // flat: top and bottom ring tie
        } else if (i % 4 == 2) {
            d.setX(d.x() * 1e-6f); // nearly upright: the rings nearly tie inside
            d.setZ(d.z() * 1e-6f);
        }
        dirs.push_back(d);
    }
    return dirs;
}

void expectSameSupport(const std::vector<btVector3>& points, const btVector3& scaling, std::mt19937& rng) {
    btConvexHullShape reference;
    for (const btVector3& p : points) {
        // False puts off the bounds until recalcLocalAabb below, which then does the work once for
        // all points.
        reference.addPoint(p, false);
    }
    reference.recalcLocalAabb();
    QuickHullShape quick(points);
    // Scaling and margin are set alike and in the same order on both shapes, as a difference in
    // the last bit already counts as a mismatch.
    reference.setLocalScaling(scaling);
    quick.setLocalScaling(scaling);
    reference.setMargin(0.01f);
    quick.setMargin(0.01f);
    int mismatches = 0;
    const std::vector<btVector3> dirs = directions(rng);
    for (const btVector3& d : dirs) {
        const btVector3 a = reference.localGetSupportVertexWithoutMarginNonVirtual(d);
        const btVector3 b = quick.localGetSupportVertexWithoutMarginNonVirtual(d);
        const btVector3 am = reference.localGetSupportVertexNonVirtual(d);
        const btVector3 bm = quick.localGetSupportVertexNonVirtual(d);
        if (!sameBits(a, b) || !sameBits(am, bm)) {
            ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Both searches pick the same point, whichever this processor runs.
    int laneMismatches = 0;
    for (const btVector3& d : dirs) {
        // The dot product of a scaled point with d equals that of the plain point with d *
        // scaling, so scaling the direction once spares scaling every point.
        const btVector3 scaled = d * scaling;
        // Compares indices and not points, so a tie broken towards another copy of the same point
        // is caught too.
        if (quick.supportIndex(scaled, QuickHullShape::Lanes::Four) != quick.supportIndex(scaled, QuickHullShape::Lanes::Eight)) {
            ++laneMismatches;
        }
    }
    EXPECT_EQ(laneMismatches, 0);
    EXPECT_EQ(quick.getMarginNonVirtual(), reference.getMarginNonVirtual());
    // A turn and a shift together, so the bounds must carry rotation as well as translation.
    btTransform t(btQuaternion(btVector3(0, 1, 0), 0.7f), btVector3(1, 2, 3));
    btVector3 minA, maxA, minB, maxB;
    reference.getAabbNonVirtual(t, minA, maxA);
    quick.getAabbNonVirtual(t, minB, maxB);
    EXPECT_TRUE(sameBits(minA, minB) && sameBits(maxA, maxB));
}

TEST(QuickHullShape, PicksTheSamePointAsBulletsHullSearch) {
    // One generator is handed on through all calls, so each of them gets new directions while
    // every run of the test repeats the same ones.
    std::mt19937 rng(7);
    expectSameSupport(prism(), btVector3(1, 1, 1), rng);
    expectSameSupport(prism(), btVector3(1.5f, 0.5f, 2.0f), rng);
    // Sizes such as 3, 5, 31 and 65 leave the last group of four or eight part filled, while 64
    // and 200 fill it.
    for (const int count : {1, 3, 4, 5, 31, 64, 65, 200}) {
        expectSameSupport(cloud(count, rng), btVector3(1, 1, 1), rng);
    }
    // Repeated points tie exactly: the lowest index wins, as in Bullet.
    std::vector<btVector3> repeated = {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}};
    // For direction +x, points 0, 1 and 3 all score 1, and index 0 must be chosen.
    expectSameSupport(repeated, btVector3(1, 1, 1), rng);
}

// The corner test a trigger zone runs: some point strictly inside the box, each point moved as
// Bullet's transform moves it.
bool referenceCornerInBox(const std::vector<btVector3>& points, const btVector3& scaling, const btTransform& toBox,
                          const btVector3& half) {
    for (const btVector3& point : points) {
        const btVector3 p = toBox(point * scaling);
        // Strict on each axis, so a point on a face counts as outside, and so does one with a NaN
        // coordinate.
        if (std::abs(p.x()) < half.x() && std::abs(p.y()) < half.y() && std::abs(p.z()) < half.z()) {
            return true;
        }
    }
    return false;
}

TEST(QuickHullShape, FindsACornerInABoxExactlyAsThePointByPointTest) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (const std::vector<btVector3>& points : {prism(), cloud(13, rng)}) {
        QuickHullShape quick(points);
        const btVector3 scaling(1.5f, 0.5f, 2.0f);
        quick.setLocalScaling(scaling);
        int inside = 0;
        int mismatches = 0;
        for (int i = 0; i < 5000; ++i) {
            const btTransform toBox(btQuaternion(btVector3(u(rng), u(rng), u(rng)).normalized(), 3.0f * u(rng)),
                                    btVector3(2.0f * u(rng), 2.0f * u(rng), 2.0f * u(rng)));
            // Half sizes run from 0.1 to 1.1, so no box is flat.
            const btVector3 half(0.1f + std::abs(u(rng)), 0.1f + std::abs(u(rng)), 0.1f + std::abs(u(rng)));
            const bool expected = referenceCornerInBox(points, scaling, toBox, half);
            inside += expected ? 1 : 0;
            mismatches += quick.anyPointInBox(toBox, half) != expected ? 1 : 0;
        }
        EXPECT_EQ(mismatches, 0);
        // At least a tenth of the 5000 tries must fall on each side, or a search that gave one
        // fixed answer could look right.
        EXPECT_GT(inside, 500) << "both answers are tried";
        EXPECT_LT(inside, 4500);
    }
    // A point on a face is not inside; a hair within is.
    QuickHullShape one(std::vector<btVector3>{{1, 0, 0}});
    const btTransform still = btTransform::getIdentity();
    EXPECT_FALSE(one.anyPointInBox(still, btVector3(1, 1, 1)));
    // nextafter gives the smallest float above 1, so even the least possible gap must count as
    // inside.
    EXPECT_TRUE(one.anyPointInBox(still, btVector3(std::nextafter(1.0f, 2.0f), 1, 1)));
}

TEST(QuickHullShape, StaysAPolyhedronForBullet) {
    const std::vector<btVector3> points = prism();
    QuickHullShape quick(points);
    EXPECT_TRUE(quick.isPolyhedral());
    EXPECT_TRUE(quick.isConvex());
    // Two rings of 16: the shape keeps every point and counts no filler.
    EXPECT_EQ(quick.getNumPoints(), 32);
}

} // namespace
} // namespace engine
