#include "engine/physics/QuickHullShape.h"

#include <bit>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

QuickHullShape::QuickHullShape(std::span<const btVector3> points) {
    m_shapeType = kShapeType;
    for (const btVector3& p : points) {
        addPoint(p, false);
    }
    recalcLocalAabb();
    const std::size_t n = points.size();
    m_blocks.resize((n + 3) / 4);
    for (std::size_t i = 0; i < m_blocks.size() * 4; ++i) {
        const btVector3& p = points[i < n ? i : 0];
        Block& block = m_blocks[i / 4];
        block.x[i % 4] = p.x();
        block.y[i % 4] = p.y();
        block.z[i % 4] = p.z();
    }
}

int QuickHullShape::supportIndex(const btVector3& v) const {
    const std::size_t count = m_blocks.size();
    if (count == 0) {
        return 0;
    }
#if defined(__SSE2__)
    // Dot products as (x*vx + y*vy) + z*vz, the order Bullet uses, four lanes at a time; kept
    // for the second pass when the hull is small enough.
    constexpr std::size_t kKept = 16;
    const __m128 vx = _mm_set1_ps(v.x());
    const __m128 vy = _mm_set1_ps(v.y());
    const __m128 vz = _mm_set1_ps(v.z());
    const auto dots = [&](const Block& b) {
        const __m128 xy = _mm_add_ps(_mm_mul_ps(_mm_load_ps(b.x), vx), _mm_mul_ps(_mm_load_ps(b.y), vy));
        return _mm_add_ps(xy, _mm_mul_ps(_mm_load_ps(b.z), vz));
    };
    const auto highest = [](__m128 best) {
        best = _mm_max_ps(best, _mm_shuffle_ps(best, best, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_max_ps(best, _mm_shuffle_ps(best, best, _MM_SHUFFLE(1, 0, 3, 2)));
    };
    const auto found = [](__m128 best) { return _mm_cvtss_f32(best) > -std::numeric_limits<float>::infinity(); };
    const auto lane = [](__m128 d, __m128 best) { return _mm_movemask_ps(_mm_cmpeq_ps(d, best)); };
    __m128 best = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    if (count <= kKept) {
        __m128 kept[kKept];
#pragma GCC unroll 4
        for (std::size_t i = 0; i < count; ++i) {
            kept[i] = dots(m_blocks[i]);
            best = _mm_max_ps(kept[i], best); // a NaN lane keeps the best so far
        }
        best = highest(best);
        if (!found(best)) {
            return 0;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (const int hit = lane(kept[i], best)) {
                return static_cast<int>(i * 4) + std::countr_zero(static_cast<unsigned>(hit));
            }
        }
        return 0;
    }
    for (const Block& b : m_blocks) {
        best = _mm_max_ps(dots(b), best);
    }
    best = highest(best);
    if (!found(best)) {
        return 0;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (const int hit = lane(dots(m_blocks[i]), best)) {
            return static_cast<int>(i * 4) + std::countr_zero(static_cast<unsigned>(hit));
        }
    }
    return 0;
#else
    float bestDot = -std::numeric_limits<float>::infinity();
    int index = -1;
    for (std::size_t i = 0; i < count * 4; ++i) {
        const Block& b = m_blocks[i / 4];
        const float d = b.x[i % 4] * v.x() + b.y[i % 4] * v.y() + b.z[i % 4] * v.z();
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
    return getUnscaledPoints()[supportIndex(dir * scaling)] * scaling;
}

} // namespace engine
