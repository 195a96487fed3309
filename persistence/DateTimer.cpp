/*
 * Runs a countdown against universal time by polling. setTimer fixes the target moment and starts
 * a routine that calls isElapsed until it is true, then finish tells the listeners and may start
 * the next round. load takes the target from a record and joins the same path with the time left.
 * The attached record also carries an elapsed flag, which outranks the clock while it is set.
 */
#include "persistence/DateTimer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

BB_REGISTER_COMPONENT(DateTimer)

DateTimer* DateTimer::create() {
    engine::GameObject* object = engine::createObject("DateTimer");
    return object->addComponent<DateTimer>();
}

DateTimer::TimePoint DateTimer::now() {
    // The replacement clock is static, so it applies to all timers at once.
    if (s_clock) {
        return s_clock();
    }
    return StoredDateTime::utcNow().toSysTime();
}

void DateTimer::setClock(Clock _clock) { s_clock = std::move(_clock); }

void DateTimer::setTimer(std::chrono::microseconds _timespan, std::function<void()> _onElapsedDelegate) {
    triggerDateTime = now() + _timespan;
    m_lastSpan = _timespan;
    OnElapsedDelegate = std::move(_onElapsedDelegate);
    // Stops the earlier check first, or two routines would watch the same target.
    if (m_routine) {
        stopRoutine(m_routine);
    }
    m_routine = startRoutine(checkRoutine());
}

engine::Routine DateTimer::checkRoutine() {
    if (container) {
        // Clears the flag of the previous round; left set, it would end the new countdown at the
        // first check.
        container->isElapsed = false;
    }
    while (!isElapsed()) {
        co_await engine::wait::seconds(CHECK_INTERVAL);
    }
    m_routine = {}; // ends here: finish() must not stop the routine it runs in
    finish();
}

void DateTimer::save() {
    if (!container) {
        engine::log::warning("DateTimer on " + gameObject().name() + " has no record to save to: load() it first");
        return;
    }
    container->triggerTime = StoredDateTime::fromSysTime(triggerDateTime);
    container->save();
}

void DateTimer::load(const std::string& _fileName) {
    // A later call with another name keeps the record already attached.
    if (!container) {
        container = DataContainer::create<DateTimerContainer>(_fileName);
    }
    triggerDateTime = container->triggerTime.toSysTime();
    if (isElapsed()) {
        // Only the event is raised here: the one-off callback is not called and a looping timer is
        // not restarted.
        elapsedEvent.raise();
        return;
    }
    setTimer(std::chrono::duration_cast<std::chrono::microseconds>(triggerDateTime - now()), nullptr);
}

bool DateTimer::isElapsed() {
    if (container && container->isElapsed) {
        return true;
    }
    if (now() >= triggerDateTime) {
        if (container) {
            // Latches the result, so a clock set back afterwards does not make the timer pending
            // again.
            container->isElapsed = true;
        }
        return true;
    }
    return false;
}

bool DateTimer::isRunning() { return !isElapsed() && m_routine.isRunning(); }

int DateTimer::remainingComponent(std::chrono::minutes _unit, int _wrap) {
    if (isElapsed() || !m_routine.isRunning()) {
        return REMAINING_TIME_ERROR_VALUE;
    }
    const auto left = triggerDateTime - now();
    // Whole units, wrapped, plus one: with 90.5 minutes left, minutes give 90 % 60 + 1 = 31 and
    // hours 1 % 24 + 1 = 2. Full days drop out of the hours.
    return static_cast<int>((left / _unit) % _wrap) + 1;
}

int DateTimer::minutesRemaining() { return remainingComponent(std::chrono::minutes(1), 60); }

int DateTimer::hoursRemaining() { return remainingComponent(std::chrono::hours(1), 24); }

void DateTimer::finish() {
    if (container) {
        container->isElapsed = true;
    }
    if (m_routine.isRunning()) {
        stopRoutine(m_routine);
    }
    m_routine = {};
    elapsedEvent.raise();
    if (OnElapsedDelegate) {
        OnElapsedDelegate();
    }
    // A listener or the callback may already have called setTimer; the running check keeps the
    // loop from replacing that new countdown.
    if (isLooping && m_lastSpan.count() > 0 && !m_routine.isRunning()) {
        setTimer(m_lastSpan, OnElapsedDelegate);
    }
}

void DateTimer::onDestroy() { elapsedEvent.clear(); }
