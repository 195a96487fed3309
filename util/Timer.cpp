/*
 * Counts a wait down in update() and raises timerReachedZero through immediateFinish(), which then
 * loops, clears the listeners or leaves the timer as a listener re-armed it. setTimer() stamps the
 * current frame, and that stamp is how the expiry step notices a re-arm. Two static events
 * broadcast pause and resume; a timer moves its subscription from one to the other as its own
 * paused state changes.
 */
#include "util/Timer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"

BB_REGISTER_COMPONENT(Timer)

Timer* Timer::create() {
    engine::GameObject* object = engine::createObject("Timer");
    return object->addComponent<Timer>();
}

Timer* Timer::doThisAndSelfDestruct(float _timerDuration, std::function<void()> _onCompleteCallback) {
    if (_timerDuration <= 0.0f || !_onCompleteCallback) {
        return nullptr;
    }
    engine::GameObject* object = engine::createObject("Timer-AutoDestruct");
    Timer* timer = object->addComponent<Timer>();
    // Looked up again after the callback, which may itself have got rid of the object.
    engine::Ref<engine::GameObject> owner = object->ref();
    timer->setTimer(
        _timerDuration,
        [callback = std::move(_onCompleteCallback), owner] {
            callback();
            if (engine::GameObject* o = owner.get()) {
                engine::destroy(o);
            }
        },
        false);
    return timer;
}

void Timer::globalPause() {
    if (!globalPauseEvent.empty()) {
        globalPauseEvent.raise();
    }
}

void Timer::globalResume() {
    if (!globalResumeEvent.empty()) {
        globalResumeEvent.raise();
    }
}

void Timer::armFrame() {
    m_timerSetOnFrame = engine::Time::frameCount();
}

void Timer::arm(float _timerWait, bool _autoLoop) {
    m_timeLeft = _timerWait;
    m_lastTimerWait = _timerWait;
    m_isLooping = _autoLoop;
    m_isRunning = true;
}

// A wait of 0 or less is accepted and expires on the next update() that counts.
void Timer::setTimer(float _timerWait, std::function<void()> _eventListener, bool _autoLoop) {
    armFrame();
    timerReachedZero.clear();
    if (_eventListener) {
        // Keyed by the timer itself: the listener dies with it.
        timerReachedZero.add(static_cast<const engine::Component*>(this), std::move(_eventListener));
    }
    arm(_timerWait, _autoLoop);
}

void Timer::resetClear() {
    timerReachedZero.clear();
    m_isLooping = false;
    m_paused = false;
    m_isRunning = false;
}

void Timer::immediateFinish() {
    m_timeLeft = 0.0f;
    // Cleared before the listeners run, so that one which re-arms the timer has its true kept.
    m_isRunning = false;
    // Hold the list: a listener may re-arm this timer with another one.
    const engine::Event<> listeners = timerReachedZero;
    listeners.raise();
    // Going on after a listener armed a new one-shot wait would clear the listener it just added.
    if (engine::Time::frameCount() == m_timerSetOnFrame) {
        return; // armed in this frame (perhaps by a listener): keep what the listeners left
    }
    if (m_isLooping) {
        // The full wait starts over and overshoot is not carried: a 1 s loop ending at -0.02
        // restarts at 1, not 0.98.
        m_timeLeft = m_lastTimerWait;
        m_isRunning = true;
    } else {
        timerReachedZero.clear();
    }
}

void Timer::forceImmediateFinish() {
    if (m_isRunning) {
        immediateFinish();
    }
}

void Timer::pause() {
    m_paused = true;
    // A paused timer waits only for the resume broadcast; removing before adding keeps repeated
    // calls at one subscription.
    globalPauseEvent.remove(this, &Timer::pause);
    globalResumeEvent.remove(this, &Timer::resume);
    globalResumeEvent.add(this, &Timer::resume);
}

void Timer::resume() {
    m_paused = false;
    globalResumeEvent.remove(this, &Timer::resume);
    globalPauseEvent.remove(this, &Timer::pause);
    globalPauseEvent.add(this, &Timer::pause);
}

void Timer::setGloballyPauseable(bool _value) {
    m_globallyPauseable = _value;
    leaveBroadcasts();
    if (_value) {
        // Joins the one broadcast that would change the current state.
        if (m_paused) {
            globalResumeEvent.add(this, &Timer::resume);
        } else {
            globalPauseEvent.add(this, &Timer::pause);
        }
    }
}

void Timer::leaveBroadcasts() {
    globalPauseEvent.remove(this, &Timer::pause);
    globalResumeEvent.remove(this, &Timer::resume);
}

void Timer::destroy() {
    leaveBroadcasts();
    // Until the object is really gone, update() finds nothing to count.
    m_isRunning = false;
    timerReachedZero.clear();
    engine::destroy(&gameObject());
}

void Timer::awake() {
    m_paused = false;
    m_isRunning = false;
    globalPauseEvent.remove(this, &Timer::pause);
    globalPauseEvent.add(this, &Timer::pause);
}

void Timer::update() {
    // Pausing keeps m_timeLeft and m_isRunning as they are, so resuming goes on from the same
    // point.
    if (m_paused || !m_isRunning) {
        return;
    }
    const float step = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    m_timeLeft -= step;
    if (m_timeLeft <= 0.0f) {
        immediateFinish();
    }
}

void Timer::onDestroy() {
    // The broadcasts are static and outlive the timer, so its subscriptions must go with it.
    leaveBroadcasts();
    m_isRunning = false;
    timerReachedZero.clear();
}

void Timer::describe(engine::FieldVisitor& f) {
    f.field("ignoreTimeScale", ignoreTimeScale);
    f.field("globallyPauseable", m_globallyPauseable);
}
