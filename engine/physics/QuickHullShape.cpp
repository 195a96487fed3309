#include "engine/physics/QuickHullShape.h"

#include <bit>
#include <cmath>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace engine {

QuickHullShape::QuickHullShape(std::span<const btVector3> points) : m_lanes(widestLanes()) {
    m_shapeType = kShapeType;
    for (const btVector3& p : points) {
        addPoint(p, false);
    }
    recalcLocalAabb();
    const std::size_t n = points.size();
    m_blocks.resize((n + 7) / 8);
    for (std::size_t i = 0; i < m_blocks.size() * 8; ++i) {
        const btVector3& p = points[i < n ? i : 0];
        Block& block = m_blocks[i / 8];
        block.x[i % 8] = p.x();
        block.y[i % 8] = p.y();
        block.z[i % 8] = p.z();
    }
}

QuickHullShape::Lanes QuickHullShape::widestLanes() {
#if defined(__x86_64__) && defined(__GNUC__)
    static const Lanes widest = __builtin_cpu_supports("avx") ? Lanes::Eight : Lanes::Four;
    return widest;
#else
    return Lanes::Four;
#endif
}

int QuickHullShape::supportIndex(const btVector3& v) const {
    if (m_blocks.empty()) {
        return 0;
    }
    return m_lanes == Lanes::Eight ? supportIndexEight(v) : supportIndexFour(v);
}

int QuickHullShape::supportIndex(const btVector3& v, Lanes lanes) const {
    if (m_blocks.empty()) {
        return 0;
    }
    // Eight lanes only where the processor has them.
    return lanes == Lanes::Eight && widestLanes() == Lanes::Eight ? supportIndexEight(v) : supportIndexFour(v);
}

// Both searches form the dot products as (x*vx + y*vy) + z*vz, the order Bullet uses. A NaN
// lane keeps the best so far, as Bullet's comparison fails on it.

#if defined(__x86_64__) && defined(__GNUC__)

namespace {

// Eight dot products (x*vx + y*vy) + z*vz of one block of 24 floats (x, y, z rows).
__attribute__((target("avx"))) inline __m256 blockDots(const float* row, __m256 vx, __m256 vy, __m256 vz) {
    const __m256 xy = _mm256_add_ps(_mm256_mul_ps(_mm256_load_ps(row), vx), _mm256_mul_ps(_mm256_load_ps(row + 8), vy));
    return _mm256_add_ps(xy, _mm256_mul_ps(_mm256_load_ps(row + 16), vz));
}

// Two passes: the best of all lanes, then the first lane equal to it. Equal means not higher, so
// the first such lane is the one a point-by-point search keeps; a NaN lane keeps the best so far.
// Kept is the number of blocks known at compile time (0: any number, counted at run time).
template <std::size_t Kept>
__attribute__((target("avx"))) inline int firstBest(const float* rows, std::size_t count, const btVector3& v) {
    const __m256 vx = _mm256_set1_ps(v.x());
    const __m256 vy = _mm256_set1_ps(v.y());
    const __m256 vz = _mm256_set1_ps(v.z());
    constexpr std::size_t kStored = Kept > 0 ? Kept : 8;
    __m256 dots[kStored];
    __m256 best = _mm256_set1_ps(-std::numeric_limits<float>::infinity());
    const std::size_t blocks = Kept > 0 ? Kept : count;
#pragma GCC unroll 8
    for (std::size_t i = 0; i < blocks; ++i) {
        const __m256 d = blockDots(rows + i * 24, vx, vy, vz);
        if (i < kStored) {
            dots[i] = d;
        }
        best = _mm256_max_ps(d, best);
    }
    __m128 top = _mm_max_ps(_mm256_castps256_ps128(best), _mm256_extractf128_ps(best, 1));
    top = _mm_max_ps(top, _mm_shuffle_ps(top, top, _MM_SHUFFLE(2, 3, 0, 1)));
    top = _mm_max_ps(top, _mm_shuffle_ps(top, top, _MM_SHUFFLE(1, 0, 3, 2)));
    if (!(_mm_cvtss_f32(top) > -std::numeric_limits<float>::infinity())) {
        return 0;
    }
    const __m256 all = _mm256_set_m128(top, top);
#pragma GCC unroll 8
    for (std::size_t i = 0; i < blocks; ++i) {
        const __m256 d = i < kStored ? dots[i] : blockDots(rows + i * 24, vx, vy, vz);
        if (const int hit = _mm256_movemask_ps(_mm256_cmp_ps(d, all, _CMP_EQ_OQ))) {
            return static_cast<int>(i * 8) + std::countr_zero(static_cast<unsigned>(hit));
        }
    }
    return 0;
}

} // namespace

__attribute__((target("avx"))) int QuickHullShape::supportIndexEight(const btVector3& v) const {
    static_assert(sizeof(Block) == 24 * sizeof(float), "blocks are read as rows of 24 floats");
    const float* rows = m_blocks.front().x;
    // A character's hull is four blocks: the search then runs unrolled.
    return m_blocks.size() == 4 ? firstBest<4>(rows, 4, v) : firstBest<0>(rows, m_blocks.size(), v);
}

namespace {

// One row of the move into the box: (x*r.x + y*r.y) + z*r.z, then the origin; true in the
// lanes that lie strictly within the limit either side.
__attribute__((target("avx"))) inline __m256 rowWithin(__m256 x, __m256 y, __m256 z, const btVector3& r, btScalar origin,
                                                      btScalar limit) {
    const __m256 xy = _mm256_add_ps(_mm256_mul_ps(x, _mm256_set1_ps(r.x())), _mm256_mul_ps(y, _mm256_set1_ps(r.y())));
    const __m256 p = _mm256_add_ps(_mm256_add_ps(xy, _mm256_mul_ps(z, _mm256_set1_ps(r.z()))), _mm256_set1_ps(origin));
    const __m256 size = _mm256_andnot_ps(_mm256_set1_ps(-0.0f), p);
    return _mm256_cmp_ps(size, _mm256_set1_ps(limit), _CMP_LT_OQ);
}

} // namespace

__attribute__((target("avx"))) bool QuickHullShape::anyPointInBoxEight(const btTransform& toBox,
                                                                       const btVector3& half) const {
    const btVector3& scaling = getLocalScalingNV();
    const btMatrix3x3& r = toBox.getBasis();
    const btVector3& o = toBox.getOrigin();
    const __m256 sx = _mm256_set1_ps(scaling.x());
    const __m256 sy = _mm256_set1_ps(scaling.y());
    const __m256 sz = _mm256_set1_ps(scaling.z());
    for (const Block& b : m_blocks) {
        const __m256 x = _mm256_mul_ps(_mm256_load_ps(b.x), sx);
        const __m256 y = _mm256_mul_ps(_mm256_load_ps(b.y), sy);
        const __m256 z = _mm256_mul_ps(_mm256_load_ps(b.z), sz);
        const __m256 inside = _mm256_and_ps(
            _mm256_and_ps(rowWithin(x, y, z, r[0], o.x(), half.x()), rowWithin(x, y, z, r[1], o.y(), half.y())),
            rowWithin(x, y, z, r[2], o.z(), half.z()));
        if (_mm256_movemask_ps(inside) != 0) {
            return true;
        }
    }
    return false;
}

#else

int QuickHullShape::supportIndexEight(const btVector3& v) const { return supportIndexFour(v); }

bool QuickHullShape::anyPointInBoxEight(const btTransform& toBox, const btVector3& half) const {
    return anyPointInBox(toBox, half);
}

#endif

bool QuickHullShape::anyPointInBox(const btTransform& toBox, const btVector3& half) const {
    if (m_lanes == Lanes::Eight) {
        return anyPointInBoxEight(toBox, half);
    }
    const btVector3& scaling = getLocalScalingNV();
    const btVector3* points = getUnscaledPoints();
    for (int i = 0; i < getNumPoints(); ++i) {
        const btVector3 p = toBox(points[i] * scaling);
        if (std::abs(p.x()) < half.x() && std::abs(p.y()) < half.y() && std::abs(p.z()) < half.z()) {
            return true;
        }
    }
    return false;
}

int QuickHullShape::supportIndexFour(const btVector3& v) const {
#if defined(__SSE2__)
    // Two passes: the best of all lanes, then the first lane equal to it (dot products kept from
    // the first pass when the hull is small enough).
    constexpr std::size_t kKept = 16;
    const std::size_t count = m_blocks.size() * 2; // groups of four
    const __m128 vx = _mm_set1_ps(v.x());
    const __m128 vy = _mm_set1_ps(v.y());
    const __m128 vz = _mm_set1_ps(v.z());
    const auto dots = [&](std::size_t group) {
        const Block& b = m_blocks[group / 2];
        const std::size_t at = group % 2 * 4;
        const __m128 xy = _mm_add_ps(_mm_mul_ps(_mm_load_ps(b.x + at), vx), _mm_mul_ps(_mm_load_ps(b.y + at), vy));
        return _mm_add_ps(xy, _mm_mul_ps(_mm_load_ps(b.z + at), vz));
    };
    __m128 kept[kKept];
    __m128 best = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    for (std::size_t i = 0; i < count; ++i) {
        const __m128 d = dots(i);
        if (i < kKept) {
            kept[i] = d;
        }
        best = _mm_max_ps(d, best);
    }
    best = _mm_max_ps(best, _mm_shuffle_ps(best, best, _MM_SHUFFLE(2, 3, 0, 1)));
    best = _mm_max_ps(best, _mm_shuffle_ps(best, best, _MM_SHUFFLE(1, 0, 3, 2)));
    if (!(_mm_cvtss_f32(best) > -std::numeric_limits<float>::infinity())) {
        return 0;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const __m128 d = i < kKept ? kept[i] : dots(i);
        if (const int hit = _mm_movemask_ps(_mm_cmpeq_ps(d, best))) {
            return static_cast<int>(i * 4) + std::countr_zero(static_cast<unsigned>(hit));
        }
    }
    return 0;
#else
    float bestDot = -std::numeric_limits<float>::infinity();
    int index = -1;
    for (std::size_t i = 0; i < m_blocks.size() * 8; ++i) {
        const Block& b = m_blocks[i / 8];
        const float d = b.x[i % 8] * v.x() + b.y[i % 8] * v.y() + b.z[i % 8] * v.z();
        if (d > bestDot) {
            bestDot = d;
            index = static_cast<int>(i);
        }
    }
    return index < 0 ? 0 : index;
#endif
}

btVector3 QuickHullShape::localGetSupportingVertexWithoutMargin(const btVector3& dir) const {
    if (m_blocks.empty()) {
        return btVector3(0, 0, 0);
    }
    const btVector3& scaling = getLocalScalingNV();
    const btVector3 scaled = dir * scaling;
    const int index = m_lanes == Lanes::Eight ? supportIndexEight(scaled) : supportIndexFour(scaled);
    return getUnscaledPoints()[index] * scaling;
}

} // namespace engine
