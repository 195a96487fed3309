/*
 * Connects co_await expressions to the scheduler of the current engine. Each await_suspend finds
 * the waiting coroutine's state through its promise, then records there what the coroutine waits
 * for, and the scheduler later decides when to resume it. A Routine owns its coroutine frame until
 * release() or a move hands the frame on.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>

namespace engine {
namespace {
RoutineScheduler* scheduler() {
    Engine* e = Engine::current();
    return e ? &e->impl().routines : nullptr;
}

detail::RoutineState* stateOf(Routine::Handle h) { return h.promise().state; }
} // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrows the exception in flight so that its type can be examined. Once this function
        // returns, the coroutine goes to its final suspend point and the scheduler finishes it
        // like any other.
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        log::error("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

bool Routine::await_suspend(Handle parent) {
    detail::RoutineState* state = stateOf(parent);
    RoutineScheduler* s = scheduler();
    if (!state || !s) {
        // Returning false resumes the caller at once.
        return false;
    }
    // Inverted because startNested() reports true when the nested routine has already ended, and
    // then the parent must not stay suspended.
    return !s->startNested(*state, std::move(*this));
}

bool RoutineHandle::isRunning() const {
    auto s = m_state.lock();
    return s && !s->stopped && !s->finished;
}

bool RoutineHandle::await_suspend(Routine::Handle waiter) {
    detail::RoutineState* w = stateOf(waiter);
    auto target = m_state.lock();
    RoutineScheduler* s = scheduler();
    // A routine that awaited its own handle would never wake, so that case continues at once, as
    // does a target that has already ended.
    if (!w || !target || !s || target.get() == w || target->stopped || target->finished) {
        return false;
    }
    target->waiters.push_back(w);
    // The link is kept in both directions so that stopping the waiter can also remove it from the
    // target's list.
    w->awaited = target.get();
    s->suspend(*w, detail::RoutineWait::Handle);
    return true;
}

namespace wait {
namespace {
void suspendWith(Routine::Handle h, detail::RoutineWait kind, double resumeAt = 0.0, int frames = 0) {
    detail::RoutineState* state = stateOf(h);
    RoutineScheduler* s = scheduler();
    if (!state || !s) {
        return;
    }
    s->suspend(*state, kind);
    state->resumeAt = resumeAt;
    state->frames = frames;
}
} // namespace

void Seconds::await_suspend(Routine::Handle h) const {
    // Stored as an absolute time: a 2 second wait begun at 10.0 is due from 12.0.
    suspendWith(h, detail::RoutineWait::Seconds, Time::timePrecise() + seconds);
}
void RealSeconds::await_suspend(Routine::Handle h) const {
    suspendWith(h, detail::RoutineWait::RealSeconds, Time::unscaledTimePrecise() + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
    suspendWith(h, detail::RoutineWait::Frames, 0.0, frames);
}
void EndOfFrame::await_suspend(Routine::Handle h) const { suspendWith(h, detail::RoutineWait::EndOfFrame); }
void Until::await_suspend(Routine::Handle h) {
    suspendWith(h, detail::RoutineWait::Until);
    if (detail::RoutineState* state = stateOf(h)) {
        // Points into the awaiter, which lives in the coroutine frame while it is suspended; the
        // scheduler clears the pointer before resuming.
        state->condition = &condition;
    }
}
} // namespace wait

} // namespace engine
