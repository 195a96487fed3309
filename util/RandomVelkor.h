#pragma once
// A seedable random source of its own, apart from the engine's shared generator, so a seeded
// sequence is not disturbed by other draws.
#include <cstdint>
#include <memory>
#include <random>

enum class DebugRangeSetting : std::int32_t { Random = 0, ForcedMaximum = 1, ForcedMinimum = 2 };

class RandomVelkor {
public:
    RandomVelkor() = delete;

    static int seed() { return s_seed; }
    // Replaces the generator with one seeded with the value.
    static void setSeed(int _seed);
    static void Initialize(int _seed) { setSeed(_seed); }

    // Uniform from the smaller to (excluding) the larger argument.
    static int Range(int _minInclusive, int _maxExclusive);
    // min + (max - min) * u, u uniform in [0, 1), with min/max the smaller/larger argument.
    static float Range(float _minInclusive, float _maxInclusive);
    // Forced results return the arguments as given (not reordered).
    static int Range(int _minInclusive, int _maxExclusive, DebugRangeSetting _debugSetting);
    static float Range(float _minInclusive, float _maxInclusive, DebugRangeSetting _debugSetting);
    // Heads or tails, from the engine's generator or from this one.
    static bool boolean(bool _useEngineRandom);

    // Makes an unseeded generator (with a warning) if none exists.
    static void verifyInstance();
    // Drops the generator (the next draw warns and makes an unseeded one). For tests.
    static void reset();

private:
    static double nextDouble();
    static std::uint32_t nextBits();

    static inline std::unique_ptr<std::mt19937> s_random;
    static inline int s_seed = 0;
};
