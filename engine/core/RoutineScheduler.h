#pragma once
// Runs the routines of every component: owns their coroutine frames and resumes them from the
// frame loop. Internal to the engine core.
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

namespace detail {

enum class RoutineWait { None, Frames, Seconds, RealSeconds, EndOfFrame, Until, Child, Handle, Ready };

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0.0;      // Seconds / RealSeconds
    int frame = 0;              // frame count when it suspended
    int frames = 0;             // Frames: how many to wait
    std::uint64_t serial = 0;   // resume pass during which it suspended
    std::function<bool()>* condition = nullptr; // Until: lives in the awaiter in the frame
    RoutineState* parent = nullptr;             // the routine running this one nested
    RoutineState* child = nullptr;              // the nested routine this one waits on
    RoutineState* awaited = nullptr;            // the routine this one waits on by handle
    std::vector<RoutineState*> waiters;         // routines waiting on this one by handle
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

} // namespace detail

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine for owner and runs it up to its first wait.
    RoutineHandle start(Component& owner, Routine routine);
    // Starts `routine` nested in `parent`; true if it already ended (the parent goes on at once).
    bool startNested(detail::RoutineState& parent, Routine routine);
    void stop(detail::RoutineState& state);
    void stopAll(const Component& owner);

    // The frame loop's two resume points.
    void resumeAfterUpdate();
    void resumeAtEndOfFrame();
    // Drops finished routines; call outside any resume.
    void compact();
    // Marks a suspension point: the routine waits from this resume pass on.
    void suspend(detail::RoutineState& state, detail::RoutineWait wait);
    std::size_t count() const { return m_routines.size(); }

private:
    void resume(detail::RoutineState& state);
    void afterResume(detail::RoutineState& state);
    void finish(detail::RoutineState& state);
    void release(detail::RoutineState& state);
    void unlink(detail::RoutineState& state);
    void wakeWaiters(detail::RoutineState& state, bool immediately);
    void resumePass(bool endOfFrame);
    bool isDue(const detail::RoutineState& state, bool endOfFrame) const;

    std::vector<std::shared_ptr<detail::RoutineState>> m_routines;
    std::uint64_t m_serial = 1;
    bool m_needsCompact = false;
};

} // namespace engine
