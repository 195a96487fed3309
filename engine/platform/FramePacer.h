#pragma once
// Holds frames to a target rate with our own clock (vsync cannot be relied on: it does nothing
// headless and under some drivers). A frame that ran long is not paid back with a burst.
#include <chrono>

namespace engine::platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until the next frame is due at `fps` frames per second; fps <= 0 returns at once.
    void wait(int fps);
    // The deadline logic alone (for tests): the time to sleep from `now` and the next deadline.
    static Clock::duration delayFor(Clock::time_point now, Clock::time_point& deadline, int fps);

private:
    Clock::time_point m_deadline{};
};

} // namespace engine::platform
