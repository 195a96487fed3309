#pragma once

namespace engine {

// A paced frame loop sleeps between frames. Input that arrives on a thread of its own (a phone's
// press on the button server's thread) wakes it, so the next frame starts at once and sees the
// press. The desktop loop installs the waker; headless runs have none, and a wake does nothing.
class FrameWake {
public:
    using Waker = void (*)();
    static void setWaker(Waker waker);
    // Safe from any thread.
    static void wake();
};

} // namespace engine
