// Playing an effect allocates nothing once the game is running: the pool is made at start-up,
// a channel is a counter and a modulo, the look-up a map keyed by the identifier's number.
#include "AudioTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>

// GCC takes the free() of the replaced operator delete for a mismatch with operator new.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// The nothrow form too (the standard library's sort buffers use it), so every block that reaches
// the delete below came from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST_F(AudioFixture, PlayingAnEffectAllocatesNothing) {
    makeManager(4, 23);
    AudioManager::init();
    const AudioID ids[] = {AudioID::ButtonPress, AudioID::Bump1, AudioID::RefWhistle, AudioID::Goal, AudioID::Missed};
    // Every channel has met every clip once (a channel keeps room for the longest name).
    for (int round = 0; round < 4; ++round) {
        frameAt(1.0 + round);
        for (AudioID id : ids) {
            AudioManager::playEffect(id);
        }
    }
    for (int round = 0; round < 20; ++round) {
        frameAt(10.0 + round);
        counting = true;
        for (AudioID id : ids) {
            AudioManager::playEffect(id);
        }
        counting = false;
    }
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(AudioGroup::nextImdex, 4 * 5 + 20 * 5);
}
