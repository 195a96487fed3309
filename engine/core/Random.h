#pragma once
// The one shared deterministic random generator (xoshiro128**).
#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    struct State {
        std::array<std::uint32_t, 4> s{};
        friend bool operator==(const State&, const State&) = default;
    };

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [a, b], both ends included.
    static float range(float a, float b);
    // Uniform in [a, b), top excluded; returns a when b <= a.
    static int range(int a, int b);
    static void seed(std::uint32_t seed);
    static State state();
    static void setState(const State& state);
    // Raw 32 random bits.
    static std::uint32_t next();

private:
    static State& current();
};

} // namespace engine
