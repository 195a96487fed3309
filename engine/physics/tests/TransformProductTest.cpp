// The four-lane transform product gives Bullet's own product bit for bit: turned and moved
// frames, and frames holding zeros of both signs, tiny, huge, infinite and NaN entries.
#include "engine/physics/TransformProduct.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace engine::bt {
namespace {

// Same bits, except that any NaN matches any NaN: which one an operation yields is the
// compiler's choice, in Bullet's own builds as well.
bool sameBits(const float* x, const float* y) {
    for (int i = 0; i < 3; ++i) {
        const bool bothNaN = std::isnan(x[i]) && std::isnan(y[i]);
        if (!bothNaN && std::memcmp(&x[i], &y[i], sizeof(float)) != 0) {
            return false;
        }
    }
    return true;
}

bool sameBits(const btTransform& x, const btTransform& y) {
    for (int i = 0; i < 3; ++i) {
        if (!sameBits(x.getBasis()[i].m_floats, y.getBasis()[i].m_floats)) {
            return false;
        }
    }
    return sameBits(x.getOrigin().m_floats, y.getOrigin().m_floats);
}

btTransform turnedAndMoved(std::mt19937& rng) {
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    btQuaternion q(u(rng), u(rng), u(rng), u(rng));
    q.normalize();
    return btTransform(q, btVector3(u(rng), u(rng), u(rng)) * 40.0f);
}

btTransform oddEntries(std::mt19937& rng) {
    const float odd[] = {0.0f, -0.0f, 1e-40f, -1e-40f, 3e38f, -3e38f, std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 1.0f, -0.5f};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(odd)) - 1);
    btTransform t = turnedAndMoved(rng);
    btMatrix3x3& m = t.getBasis();
    m[pick(rng) % 3][pick(rng) % 3] = odd[pick(rng)];
    m[pick(rng) % 3][pick(rng) % 3] = odd[pick(rng)];
    t.getOrigin()[pick(rng) % 3] = odd[pick(rng)];
    return t;
}

TEST(TransformProduct, MatchesBulletsProductBitForBit) {
    std::mt19937 rng(7);
    int mismatches = 0;
    int nonZeroFourthLanes = 0;
    for (int i = 0; i < 20000; ++i) {
        const bool odd = i % 3 == 0;
        const btTransform a = odd ? oddEntries(rng) : turnedAndMoved(rng);
        const btTransform b = i % 2 == 0 ? oddEntries(rng) : turnedAndMoved(rng);
        const btTransform ours = product(a, b);
        mismatches += sameBits(ours, a * b) ? 0 : 1;
        mismatches += sameBits(product(a.inverse(), b), a.inverse() * b) ? 0 : 1;
        for (int r = 0; r < 3; ++r) {
            nonZeroFourthLanes += ours.getBasis()[r].m_floats[3] != 0.0f ? 1 : 0;
        }
        nonZeroFourthLanes += ours.getOrigin().m_floats[3] != 0.0f ? 1 : 0;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(nonZeroFourthLanes, 0);
}

} // namespace
} // namespace engine::bt
