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
    const std::size_t padded = (n + 3) / 4 * 4;
    m_x.resize(padded);
    m_y.resize(padded);
    m_z.resize(padded);
    for (std::size_t i = 0; i < padded; ++i) {
        const btVector3& p = points.empty() ? btVector3(0, 0, 0) : points[i < n ? i : 0];
        m_x[i] = p.x();
        m_y[i] = p.y();
        m_z[i] = p.z();
    }
}

int QuickHullShape::supportIndex(const btVector3& v) const {
    const std::size_t count = m_x.size();
#if defined(__SSE2__)
    // Dot products as (x*vx + y*vy) + z*vz, the order Bullet uses, four lanes at a time; kept
    // for the second pass when the hull is small enough.
    constexpr std::size_t kKept = 64;
    alignas(16) float kept[kKept];
    const bool keep = count <= kKept;
    const __m128 vx = _mm_set1_ps(v.x());
    const __m128 vy = _mm_set1_ps(v.y());
    const __m128 vz = _mm_set1_ps(v.z());
    const auto dots = [&](std::size_t i) {
        const __m128 xy = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&m_x[i]), vx), _mm_mul_ps(_mm_loadu_ps(&m_y[i]), vy));
        return _mm_add_ps(xy, _mm_mul_ps(_mm_loadu_ps(&m_z[i]), vz));
    };
    __m128 best = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    for (std::size_t i = 0; i < count; i += 4) {
        const __m128 d = dots(i);
        if (keep) {
            _mm_store_ps(&kept[i], d);
        }
        best = _mm_max_ps(d, best); // a NaN lane keeps the best so far
    }
    best = _mm_max_ps(best, _mm_shuffle_ps(best, best, _MM_SHUFFLE(2, 3, 0, 1)));
    best = _mm_max_ps(best, _mm_shuffle_ps(best, best, _MM_SHUFFLE(1, 0, 3, 2)));
    if (!(_mm_cvtss_f32(best) > -std::numeric_limits<float>::infinity())) {
        return 0;
    }
    for (std::size_t i = 0; i < count; i += 4) {
        const __m128 d = keep ? _mm_load_ps(&kept[i]) : dots(i);
        if (const int hit = _mm_movemask_ps(_mm_cmpeq_ps(d, best))) {
            return static_cast<int>(i) + std::countr_zero(static_cast<unsigned>(hit));
        }
    }
    return 0;
#else
    float bestDot = -std::numeric_limits<float>::infinity();
    int index = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const float d = m_x[i] * v.x() + m_y[i] * v.y() + m_z[i] * v.z();
        if (d > bestDot) {
            bestDot = d;
            index = static_cast<int>(i);
        }
    }
    return index < 0 ? 0 : index;
#endif
}

btVector3 QuickHullShape::localGetSupportingVertexWithoutMargin(const btVector3& dir) const {
    if (m_x.empty()) {
        return btVector3(0, 0, 0);
    }
    const btVector3& scaling = getLocalScalingNV();
    return getUnscaledPoints()[supportIndex(dir * scaling)] * scaling;
}

} // namespace engine
