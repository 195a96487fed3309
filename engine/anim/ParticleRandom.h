#pragma once
// A particle system's own random stream (xoshiro128**), so effects never disturb the shared
// generator that the match and the AI replay from.
#include <array>
#include <cstdint>

namespace engine {

class ParticleRandom {
public:
    explicit ParticleRandom(std::uint32_t seed = 1) { reseed(seed); }

    void reseed(std::uint32_t seed) {
        // splitmix32 spreads a small seed over the whole state; the state is never all zero.
        std::uint32_t x = seed;
        for (auto& word : m_s) {
            x += 0x9E3779B9u;
            std::uint32_t z = x;
            z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
            z = (z ^ (z >> 13)) * 0xC2B2AE35u;
            word = z ^ (z >> 16);
        }
        if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) {
            m_s[0] = 1;
        }
    }

    std::uint32_t next() {
        const std::uint32_t result = rotl(m_s[1] * 5u, 7) * 9u;
        const std::uint32_t t = m_s[1] << 9;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = rotl(m_s[3], 11);
        return result;
    }

    // Uniform in [0, 1], both ends included.
    float value() { return static_cast<float>(next() >> 8) * (1.0f / 16777215.0f); }
    // Uniform in [a, b].
    float range(float a, float b) { return a + (b - a) * value(); }

private:
    static std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    std::array<std::uint32_t, 4> m_s{};
};

} // namespace engine
