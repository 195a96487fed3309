#pragma once
// A wall-clock countdown that survives restarts: it fires once a moment in universal time has
// passed, however often the game was closed in between. The target lives in a DateTimerContainer
// record under a name its user picks; while the game runs it looks every 5 s of game time.
#include "persistence/DateTimerContainer.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class DateTimer : public engine::Component {
public:
    using TimePoint = StoredDateTime::SysMicroseconds;
    using Clock = std::function<TimePoint()>;

    static constexpr int MINUTE_OR_HOUR_DISPLAY_TRESHOLD_MINUTES = 60;
    static constexpr int REMAINING_TIME_ERROR_VALUE = -1;
    static constexpr float CHECK_INTERVAL = 5.0f; // game time

    // Raised when the timer elapses, and by load() for a timer found already elapsed.
    engine::Event<> elapsedEvent;
    TimePoint triggerDateTime{};
    // After an elapse a looping timer starts again with the span of its last setTimer.
    bool isLooping = false;
    std::function<void()> OnElapsedDelegate;

    // A new object "DateTimer" carrying a timer.
    static DateTimer* create();
    // The universal time the timers read; tests put in a clock of their own (empty: the system's).
    static TimePoint now();
    static void setClock(Clock _clock);

    // Target = now + span; replaces the one-off callback and starts checking. Not saved.
    void setTimer(std::chrono::microseconds _timespan, std::function<void()> _onElapsedDelegate);
    // Stores the target in the attached record (load() attaches it).
    void save();
    // Attaches the record "_fileName" (once), takes its target, and either reports the timer
    // elapsed at once or re-arms it for the time left, with no one-off callback.
    void load(const std::string& _fileName);
    bool isElapsed();
    bool isRunning();
    int minutesRemaining();
    int hoursRemaining();
    void finish();

    const DateTimerContainer* record() const { return container.get(); }

    void onDestroy() override;

private:
    engine::Routine checkRoutine();
    // Minutes (or hours) component of the time left, plus one; -1 when not running.
    int remainingComponent(std::chrono::minutes _unit, int _wrap);

    engine::RoutineHandle m_routine;
    std::unique_ptr<DateTimerContainer> container;
    std::chrono::microseconds m_lastSpan{0};
    static inline Clock s_clock;
};
