#pragma once
// Holds frames to a target rate with our own clock (vsync cannot be relied on: it does nothing
// headless and under some drivers). A frame that ran long is not paid back with a burst.
#include <chrono>
#include <functional>

namespace engine::platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Scenery on a screen nobody has touched for SETTLE_TIME (the blimp and the flags over the
    // seat screen, a few small movers drawn again in part) runs at AMBIENT_FPS: nobody is waiting
    // on it, and the first touch brings the full rate back.
    static constexpr int AMBIENT_FPS = 30;
    static constexpr Clock::duration SETTLE_TIME = std::chrono::seconds(2);
    // The rate for the next frame: `target`, or AMBIENT_FPS after an ambient frame on a settled screen.
    static int rateFor(int target, bool ambientFrame, Clock::duration sinceInput);

    // Sleeps until the next frame is due at `fps` frames per second; fps <= 0 returns at once.
    void wait(int fps);
    // The same, but `wakeWithin(ms)` may end the sleep early (it returns true when input came);
    // the next frame then counts from now.
    void wait(int fps, const std::function<bool(int)>& wakeWithin);
    // The deadline logic alone (for tests): the time to sleep from `now` and the next deadline.
    static Clock::duration delayFor(Clock::time_point now, Clock::time_point& deadline, int fps);

private:
    Clock::time_point m_deadline{};
};

} // namespace engine::platform
