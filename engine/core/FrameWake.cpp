/*
 * Holds one process-wide wake callback in an atomic, so threads can replace and call it without a
 * lock.
 */
#include "engine/core/FrameWake.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<FrameWake::Waker>& installedWaker() {
    static std::atomic<FrameWake::Waker> waker{nullptr};
    return waker;
}
} // namespace

void FrameWake::setWaker(Waker waker) { installedWaker().store(waker); }

void FrameWake::wake() {
    // Loaded once, so the pointer tested is the one called.
    if (const Waker waker = installedWaker().load()) {
        waker();
    }
}

} // namespace engine
