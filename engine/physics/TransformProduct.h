#pragma once
// a * b for Bullet transforms, four lanes at a time. Each element is formed from the very
// multiplies and adds, in the same order, that Bullet's own product uses, so the result is the
// same bit for bit (a NaN stays a NaN, though its sign is up to the compiler, as it is in
// Bullet's own builds). The unused fourth lanes are zero, as Bullet leaves them. Only for
// engine/physics sources.
#include <LinearMath/btTransform.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::bt {

inline btTransform product(const btTransform& a, const btTransform& b) {
#if defined(__SSE2__)
    const btMatrix3x3& ma = a.getBasis();
    const btMatrix3x3& mb = b.getBasis();
    const __m128 keep = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 b0 = _mm_loadu_ps(mb[0].m_floats);
    const __m128 b1 = _mm_loadu_ps(mb[1].m_floats);
    const __m128 b2 = _mm_loadu_ps(mb[2].m_floats);
    btTransform out;
    // Row i of the basis: b's rows weighted by a's row i, (x + y) + z.
    for (int i = 0; i < 3; ++i) {
        const btVector3& r = ma[i];
        const __m128 xy = _mm_add_ps(_mm_mul_ps(b0, _mm_set1_ps(r.x())), _mm_mul_ps(b1, _mm_set1_ps(r.y())));
        _mm_storeu_ps(out.getBasis()[i].m_floats, _mm_and_ps(_mm_add_ps(xy, _mm_mul_ps(b2, _mm_set1_ps(r.z()))), keep));
    }
    // The origin: a's columns weighted by b's origin, (x + y) + z, then a's origin.
    __m128 c0 = _mm_loadu_ps(ma[0].m_floats);
    __m128 c1 = _mm_loadu_ps(ma[1].m_floats);
    __m128 c2 = _mm_loadu_ps(ma[2].m_floats);
    __m128 c3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
    const btVector3& o = b.getOrigin();
    const __m128 xy = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(o.x()), c0), _mm_mul_ps(_mm_set1_ps(o.y()), c1));
    const __m128 turned = _mm_add_ps(xy, _mm_mul_ps(_mm_set1_ps(o.z()), c2));
    _mm_storeu_ps(out.getOrigin().m_floats, _mm_and_ps(_mm_add_ps(turned, _mm_loadu_ps(a.getOrigin().m_floats)), keep));
    return out;
#else
    return a * b;
#endif
}

} // namespace engine::bt
