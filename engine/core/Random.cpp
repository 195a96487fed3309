/*
 * Draws random numbers from a single generator state that the whole program shares, so a draw made
 * anywhere shifts the sequence for every later caller. Floats and ints both come from next(), and
 * seed() or setState() replaces the state in full.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Each splitmix64 call advances x through its reference, so a and b differ although they come from
// one seed.
Random::State seeded(std::uint32_t seed) {
    std::uint64_t x = seed;
    Random::State st;
    const std::uint64_t a = splitmix64(x);
    const std::uint64_t b = splitmix64(x);
    st.s = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
            static_cast<std::uint32_t>(b >> 32)};
    return st;
}
} // namespace

Random::State& Random::current() {
    static State s = seeded(0x5EEDu);
    return s;
}

std::uint32_t Random::next() {
    auto& s = current().s;
    const std::uint32_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps: both 0 and 1 can come out.
    return static_cast<float>(next() >> 8) * (1.0f / 16777215.0f);
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

int Random::range(int a, int b) {
    if (b <= a) {
        return a;
    }
    // Widened before subtracting, because b - a can overflow int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Scales 32 random bits down to 0..span-1 by keeping the high half of the product: a draw of
    // 0x80000000 with span 10 gives 5.
    return static_cast<int>(a + static_cast<std::int64_t>((next() * span) >> 32));
}

void Random::seed(std::uint32_t s) { current() = seeded(s); }

Random::State Random::state() { return current(); }

void Random::setState(const State& state) {
    if (state.s == std::array<std::uint32_t, 4>{}) {
        current() = seeded(0); // the all-zero state would only ever give zeros
        return;
    }
    current() = state;
}

} // namespace engine
