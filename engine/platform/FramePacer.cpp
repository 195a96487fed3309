/*
 * Spaces frames by moving a deadline forward one period at a time and sleeping until it. Both
 * waits share that deadline, so switching between them or changing the rate keeps the rhythm.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

namespace engine::platform {

FramePacer::Clock::duration FramePacer::delayFor(Clock::time_point now, Clock::time_point& deadline, int fps) {
    if (fps <= 0) {
        deadline = now;
        return Clock::duration::zero();
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // At 50 fps the period is 20 ms. With the deadline at 100 and now at 105, it moves to 120 and
    // the sleep is 15. With now at 145, 120 is more than a period behind, so it restarts at 145
    // without sleeping.
    deadline += period;
    // Behind by more than a frame (a stall, the first frame): start counting from now.
    if (deadline < now - period || deadline == Clock::time_point{} + period) {
        deadline = now;
        return Clock::duration::zero();
    }
    return deadline > now ? deadline - now : Clock::duration::zero();
}

int FramePacer::rateFor(int target, bool ambientFrame, Clock::duration sinceInput) {
    if (target <= 0 || target <= AMBIENT_FPS || !ambientFrame || sinceInput < SETTLE_TIME) {
        return target;
    }
    return AMBIENT_FPS;
}

void FramePacer::wait(int fps, const std::function<bool(int)>& wakeWithin) {
    const auto delay = delayFor(Clock::now(), m_deadline, fps);
    if (delay <= Clock::duration::zero()) {
        return;
    }
    // Rounded up so that a delay below 1 ms does not become a zero wait.
    const int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(delay).count());
    if (wakeWithin(ms)) {
        m_deadline = Clock::now(); // input: the next frame starts at once and counts from here
    }
}

void FramePacer::wait(int fps) {
    const auto delay = delayFor(Clock::now(), m_deadline, fps);
    if (delay > Clock::duration::zero()) {
        std::this_thread::sleep_for(delay);
    }
}

} // namespace engine::platform
