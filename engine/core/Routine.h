#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Routine GameController::countdown() {
//       co_await wait::seconds(2.0f);      // game time, frozen at time scale 0
//       co_await wait::realSeconds(0.2f);  // real time
//       co_await setTactic();              // runs the nested routine to its end
//   }
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr; // set when a scheduler adopts the coroutine

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_handle); }
    // Gives the coroutine to a scheduler.
    Handle release() { return std::exchange(m_handle, {}); }

    // `co_await someRoutine()` inside a routine runs it nested: the caller waits for its end,
    // and stopping the caller stops it too.
    bool await_ready() const noexcept { return !m_handle; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

// Refers to a started routine; empty once it has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : m_state(std::move(state)) {}

    bool isRunning() const;
    explicit operator bool() const { return isRunning(); }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return !a.m_state.owner_before(b.m_state) && !b.m_state.owner_before(a.m_state);
    }

    // `co_await handle` waits until that routine ends or is stopped.
    bool await_ready() const noexcept { return !isRunning(); }
    bool await_suspend(Routine::Handle waiter);
    void await_resume() const noexcept {}

    const std::weak_ptr<detail::RoutineState>& state() const { return m_state; }

private:
    std::weak_ptr<detail::RoutineState> m_state;
};

namespace wait {

struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct RealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    int frames = 1;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct Until {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Seconds of game time: scaled, frozen while the time scale is 0. Resumes on a later frame.
inline Seconds seconds(float s) { return {s}; }
// Seconds of real (unscaled) time: keeps running at time scale 0.
inline RealSeconds realSeconds(float s) { return {s}; }
// Resumes in the next frame, after the per-frame updates.
inline NextFrame nextFrame() { return {1}; }
// Resumes after n frames (0 continues at once).
inline NextFrame frames(int n) { return {n}; }
// Resumes at the end of this frame, after rendering.
inline EndOfFrame endOfFrame() { return {}; }
// Checked once per frame after the updates; continues at once if already true.
inline Until until(std::function<bool()> condition) { return {std::move(condition)}; }
inline Until whileTrue(std::function<bool()> condition) {
    return {[c = std::move(condition)] { return !c(); }};
}

} // namespace wait
} // namespace engine
