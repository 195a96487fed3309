#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

using detail::RoutineState;
using detail::RoutineWait;

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : m_routines) {
        if (s->handle) {
            s->handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) {
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.release();
    state->handle.promise().state = state.get();
    state->owner = &owner;
    ++owner.m_routineCount;
    m_routines.push_back(state);
    resume(*state);
    return RoutineHandle(state);
}

bool RoutineScheduler::startNested(RoutineState& parent, Routine routine) {
    if (parent.stopped) {
        return false; // stay suspended: the frame is freed once the parent's body yields
    }
    if (!routine.valid()) {
        return true;
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.release();
    state->handle.promise().state = state.get();
    state->owner = parent.owner;
    state->parent = &parent;
    ++parent.owner->m_routineCount;
    parent.child = state.get();
    parent.wait = RoutineWait::Child;
    m_routines.push_back(state);
    resume(*state);
    // Ended at once: the parent goes straight on (unless it was stopped meanwhile).
    return !parent.stopped && parent.child == nullptr;
}

void RoutineScheduler::suspend(RoutineState& state, RoutineWait wait) {
    state.wait = wait;
    state.serial = m_serial;
    state.frame = Time::frameCount();
}

void RoutineScheduler::resume(RoutineState& state) {
    if (state.stopped || state.finished || state.running || !state.handle) {
        return;
    }
    state.wait = RoutineWait::None;
    state.condition = nullptr;
    state.running = true;
    state.handle.resume();
    state.running = false;
    afterResume(state);
}

void RoutineScheduler::afterResume(RoutineState& state) {
    if (state.stopped) {
        release(state);
    } else if (state.handle.done()) {
        finish(state);
    }
}

void RoutineScheduler::finish(RoutineState& state) {
    RoutineState* parent = state.parent;
    release(state);
    if (parent && !parent->stopped) {
        parent->child = nullptr;
        // A parent still inside its co_await (the child ended at once) goes on by itself.
        if (!parent->running) {
            resume(*parent);
        }
    }
}

// Frees the coroutine frame once it is not running, and cuts its links.
void RoutineScheduler::release(RoutineState& state) {
    if (!state.stopped) {
        state.finished = true;
    }
    if (state.running) {
        return; // afterResume() comes back here once the body has suspended
    }
    if (state.handle) {
        state.handle.destroy();
        state.handle = {};
        if (state.owner) {
            --state.owner->m_routineCount;
        }
    }
    wakeWaiters(state, !state.stopped);
    unlink(state);
    m_needsCompact = true;
}

void RoutineScheduler::unlink(RoutineState& state) {
    if (state.parent && state.parent->child == &state) {
        state.parent->child = nullptr;
        if (!state.parent->stopped && state.parent->wait == RoutineWait::Child) {
            state.parent->wait = RoutineWait::Ready; // a stopped child releases its parent
            state.parent->serial = 0;
        }
    }
    state.parent = nullptr;
    if (state.awaited) {
        auto& w = state.awaited->waiters;
        w.erase(std::remove(w.begin(), w.end(), &state), w.end());
        state.awaited = nullptr;
    }
    state.child = nullptr;
}

// Routines waiting by handle go on: at once when the routine ended normally, at the next resume
// pass when it was stopped (stop() may be called from anywhere).
void RoutineScheduler::wakeWaiters(RoutineState& state, bool immediately) {
    std::vector<RoutineState*> waiters;
    waiters.swap(state.waiters);
    for (RoutineState* w : waiters) {
        w->awaited = nullptr;
        if (w->stopped || w->finished) {
            continue;
        }
        if (immediately && !w->running) {
            resume(*w);
        } else {
            w->wait = RoutineWait::Ready;
            w->serial = 0;
        }
    }
}

void RoutineScheduler::stop(RoutineState& state) {
    if (state.stopped || state.finished) {
        return;
    }
    state.stopped = true;
    if (state.child) {
        stop(*state.child);
    }
    release(state);
}

void RoutineScheduler::stopAll(const Component& owner) {
    if (owner.m_routineCount == 0) {
        return;
    }
    // Index loop: stopping may wake waiters of other components, which may start routines.
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        std::shared_ptr<RoutineState> s = m_routines[i];
        if (s->owner == &owner) {
            stop(*s);
        }
    }
}

bool RoutineScheduler::isDue(const RoutineState& s, bool endOfFrame) const {
    if (s.stopped || s.finished || s.running || s.serial >= m_serial) {
        return false;
    }
    if (endOfFrame) {
        return s.wait == RoutineWait::EndOfFrame;
    }
    const bool laterFrame = Time::frameCount() > s.frame;
    switch (s.wait) {
    case RoutineWait::Frames: return Time::frameCount() >= s.frame + s.frames;
    case RoutineWait::Seconds: return laterFrame && Time::timePrecise() >= s.resumeAt;
    case RoutineWait::RealSeconds: return laterFrame && Time::unscaledTimePrecise() >= s.resumeAt;
    case RoutineWait::Until: return !s.condition || (*s.condition)();
    case RoutineWait::Ready: return true;
    default: return false;
    }
}

void RoutineScheduler::resumePass(bool endOfFrame) {
    ++m_serial; // routines suspending from here on wait for a later pass
    const std::size_t n = m_routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineState> s = m_routines[i];
        if (isDue(*s, endOfFrame)) {
            resume(*s);
        }
    }
}

void RoutineScheduler::resumeAfterUpdate() { resumePass(false); }
void RoutineScheduler::resumeAtEndOfFrame() { resumePass(true); }

void RoutineScheduler::compact() {
    if (!m_needsCompact) {
        return;
    }
    m_needsCompact = false;
    std::erase_if(m_routines, [](const std::shared_ptr<RoutineState>& s) {
        return !s->running && !s->handle;
    });
}

} // namespace engine
