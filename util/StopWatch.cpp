/*
 * Adds frame time to one shared counter and formats it as text. The static calls that start, steer
 * or read the clock go through instance(), which makes the object when needed, so even a plain
 * read can create it. startTimer enables the component and lifts the pause, stopTimer disables it,
 * and pausing and resuming only flip the flag that update() tests.
 */
#include "util/StopWatch.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>
#include <cstdio>

BB_REGISTER_COMPONENT(StopWatch)

namespace {
engine::Ref<StopWatch>& storedInstance() {
    static engine::Ref<StopWatch> stored;
    return stored;
}

struct TimeParts {
    long long minutes;
    long long seconds;
    long long hundredths;
};

// Whole milliseconds first, then minutes (hours dropped), seconds and hundredths.
TimeParts partsOf(float _time) {
    // Rounding comes first because floats can fall just short: 0.29f times 1000 is about
    // 289.99999, which cut to 289 would show 28 hundredths instead of 29.
    const double rounded = std::round(static_cast<double>(_time) * 1000.0);
    // Keep absurd values inside the integer range instead of overflowing.
    const double bounded = std::fmax(std::fmin(rounded, 9.0e15), -9.0e15);
    const long long totalMs = std::isfinite(bounded) ? static_cast<long long>(bounded) : 0;
    // 75.239 s is 75239 ms: 1 minute, 15 seconds and 239 / 10 = 23 hundredths, cut rather than
    // rounded.
    return {(totalMs / 60000) % 60, (totalMs / 1000) % 60, (totalMs % 1000) / 10};
}

std::string twoDigits(long long _value) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld", _value);
    return text;
}
} // namespace

StopWatch& StopWatch::instance() {
    if (StopWatch* existing = storedInstance().get()) {
        // An object waiting to be destroyed can still resolve here, so it is passed over and a new
        // stopwatch replaces it.
        if (!existing->isDestroyPending() && !existing->gameObject().isDestroyPending()) {
            return *existing;
        }
    }
    engine::GameObject* object = engine::createObject("StopWatch");
    StopWatch* made = object->addComponent<StopWatch>();
    storedInstance() = made;
    return *made;
}

void StopWatch::start(float _from) { instance().startTimer(_from); }
void StopWatch::stop() { instance().stopTimer(); }
void StopWatch::pause() { instance().pauseTimer(); }
void StopWatch::resume() { instance().resumeTimer(); }
void StopWatch::clear() { instance().clearTimer(); }
void StopWatch::recordCurrentTime() { instance().recordTime(); }
float StopWatch::getRecordedTime() { return instance().getRecordedTimeINternal(); }
float StopWatch::getTimeFloat() { return instance().getTime(); }

std::string StopWatch::getTimeString() {
    const TimeParts p = partsOf(instance().getTime());
    return twoDigits(p.minutes) + ":" + twoDigits(p.seconds) + ":" + twoDigits(p.hundredths);
}

// Leaves the minutes out while they are 0: 9.5 s gives "09:50", 75.5 s gives "01:15:50".
std::string StopWatch::getTimeStringShort() {
    const TimeParts p = partsOf(instance().getTime());
    if (p.minutes != 0) {
        return twoDigits(p.minutes) + ":" + twoDigits(p.seconds) + ":" + twoDigits(p.hundredths);
    }
    return twoDigits(p.seconds) + ":" + twoDigits(p.hundredths);
}

std::string StopWatch::getTimeString(float _time) {
    // The test is on the raw value, not the shown digits: 0.001 s gives "00:00:00".
    if (_time == 0.0f) {
        return "--:--:--";
    }
    const TimeParts p = partsOf(_time);
    return twoDigits(p.minutes) + ":" + twoDigits(p.seconds) + ":" + twoDigits(p.hundredths);
}

void StopWatch::destroyInstance() {
    if (StopWatch* existing = storedInstance().get()) {
        engine::destroy(&existing->gameObject());
    }
    // Emptied at once, so the next instance() call makes a new stopwatch.
    storedInstance().reset();
}

void StopWatch::startTimer(float _from) {
    m_elapsed = _from;
    m_paused = false;
    setEnabled(true);
}

// The elapsed time stays readable; clearTimer is what zeroes it.
void StopWatch::stopTimer() {
    setEnabled(false);
}

void StopWatch::clearTimer() {
    m_elapsed = 0.0f;
    m_recordedTime = 0.0f;
    m_paused = false;
    setEnabled(false);
}

void StopWatch::pauseTimer() {
    if (!enabled()) {
        engine::log::error("Timer not enabled use starttimer instead");
    }
    m_paused = true;
}

// Leaves the enabled state alone: after stopTimer this does not turn the component back on.
void StopWatch::resumeTimer() {
    m_paused = false;
}

void StopWatch::recordTime() {
    m_recordedTime = m_elapsed;
}

void StopWatch::update() {
    if (!m_paused) {
        m_elapsed += engine::Time::deltaTime();
    }
}
