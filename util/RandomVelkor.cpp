/*
 * Draws numbers from one static Mersenne Twister, made by setSeed or, failing that, from the clock
 * at the first draw. Integer and float ranges both go through nextBits, which ensures the
 * generator exists. An integer draw uses one output and a float draw two, so a seeded sequence
 * repeats only if the calls keep their order and kind. Forced debug results use none.
 */
#include "util/RandomVelkor.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>

void RandomVelkor::setSeed(int _seed) {
    s_seed = _seed;
    s_random = std::make_unique<std::mt19937>(static_cast<std::uint32_t>(_seed));
}

void RandomVelkor::verifyInstance() {
    if (!s_random) {
        // The clock value is not stored, so seed() still returns 0 after this.
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        s_random = std::make_unique<std::mt19937>(static_cast<std::uint32_t>(ticks));
        engine::log::warning("random is now initialized without seed");
    }
}

void RandomVelkor::reset() {
    s_random.reset();
    s_seed = 0;
}

std::uint32_t RandomVelkor::nextBits() {
    verifyInstance();
    return static_cast<std::uint32_t>((*s_random)());
}

double RandomVelkor::nextDouble() {
    // 53 random bits: the same sequence on every standard library.
    const std::uint64_t high = nextBits() >> 5;
    // The two draws are separate statements, which fixes their order: the first gives the upper 27
    // bits, the second the lower 26. Dividing the joined value by 2^53 keeps the result below 1.
    const std::uint64_t low = nextBits() >> 6;
    return static_cast<double>(high * 67108864ull + low) / 9007199254740992.0;
}

int RandomVelkor::Range(int _minInclusive, int _maxExclusive) {
    const int low = std::min(_minInclusive, _maxExclusive);
    const int high = std::max(_minInclusive, _maxExclusive);
    // Widened to 64 bits before subtracting, because the distance between two ints may not fit an
    // int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    if (span == 0) {
        // An empty range still uses one output, so it advances the sequence like any other integer
        // range.
        nextBits();
        return low;
    }
    // The upper half of the 64-bit product lies in 0 to span - 1: with span 10, a draw of
    // 2147483648 gives 5.
    const std::uint64_t pick = (static_cast<std::uint64_t>(nextBits()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(pick));
}

float RandomVelkor::Range(float _minInclusive, float _maxInclusive) {
    const double low = std::min(_minInclusive, _maxInclusive);
    const double high = std::max(_minInclusive, _maxInclusive);
    return static_cast<float>(low + (high - low) * nextDouble());
}

int RandomVelkor::Range(int _minInclusive, int _maxExclusive, DebugRangeSetting _debugSetting) {
    switch (_debugSetting) {
    case DebugRangeSetting::ForcedMinimum: return _minInclusive;
    // The upper bound is exclusive, so forcing the maximum of (0, 10) gives 9.
    case DebugRangeSetting::ForcedMaximum: return _maxExclusive - 1;
    case DebugRangeSetting::Random: break;
    }
    return Range(_minInclusive, _maxExclusive);
}

float RandomVelkor::Range(float _minInclusive, float _maxInclusive, DebugRangeSetting _debugSetting) {
    switch (_debugSetting) {
    case DebugRangeSetting::ForcedMinimum: return _minInclusive;
    case DebugRangeSetting::ForcedMaximum: return _maxInclusive;
    case DebugRangeSetting::Random: break;
    }
    return Range(_minInclusive, _maxInclusive);
}

bool RandomVelkor::boolean(bool _useEngineRandom) {
    if (_useEngineRandom) {
        return engine::Random::range(0, 2) == 1;
    }
    return Range(0, 2) == 1;
}
