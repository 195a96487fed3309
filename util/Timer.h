#pragma once
// The countdown behind every delayed action: menu hand-overs, the end-of-match delay, the resume
// countdown, button cooldowns. Counts game time (frozen while the time scale is 0) or real time,
// once or looping, and calls its listeners when it reaches zero.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>

class Timer : public engine::Component {
public:
    // Every live timer that has not opted out pauses on globalPause() and resumes on
    // globalResume().
    static inline engine::Event<> globalPauseEvent;
    static inline engine::Event<> globalResumeEvent;

    // A new object named "Timer" carrying a timer; re-parent it so it dies with its owner.
    static Timer* create();
    // Runs the callback once after the duration (game time), then destroys the timer's object
    // ("Timer-AutoDestruct"). Nothing happens and nullptr comes back for a duration <= 0 or no
    // callback.
    static Timer* doThisAndSelfDestruct(float _timerDuration, std::function<void()> _onCompleteCallback);
    static void globalPause();
    static void globalResume();

    // Arms the timer: forgets earlier listeners, keeps `paused` as it is. No listener makes a
    // plain busy flag that reads isRunning() for the duration.
    void setTimer(float _timerWait, std::function<void()> _eventListener, bool _autoLoop);
    template <class T>
    void setTimer(float _timerWait, T* _target, void (T::*_method)(), bool _autoLoop) {
        armFrame();
        timerReachedZero.clear();
        timerReachedZero.add(_target, _method);
        arm(_timerWait, _autoLoop);
    }
    // Idle, unpaused, not looping, no listeners; timeLeft is kept.
    void resetClear();
    // The expiry step, running or not.
    void immediateFinish();
    // The expiry step only while running.
    void forceImmediateFinish();
    void pause();
    void resume();
    // Takes the timer out of the global broadcasts itself (the object goes at the end of the frame).
    void destroy();

    float timeLeft() const { return m_timeLeft; }
    void setTimeLeft(float _value) { m_timeLeft = _value; }
    bool isRunning() const { return m_isRunning; }
    void setIsRunning(bool _value) { m_isRunning = _value; }
    bool isLooping() const { return m_isLooping; }
    bool paused() const { return m_paused; }
    bool globallyPauseable() const { return m_globallyPauseable; }
    void setGloballyPauseable(bool _value);
    float lastTimerWait() const { return m_lastTimerWait; }
    int timerSetOnFrame() const { return m_timerSetOnFrame; }

    // Listeners in the order added; a listener may re-arm this timer.
    engine::Event<> timerReachedZero;
    // Count real time instead of game time.
    bool ignoreTimeScale = false;

    void awake() override;
    void update() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

private:
    void armFrame();
    void arm(float _timerWait, bool _autoLoop);
    void leaveBroadcasts();

    float m_timeLeft = 0.0f;
    bool m_isLooping = false;
    bool m_paused = false;
    bool m_isRunning = false;
    bool m_globallyPauseable = false;
    float m_lastTimerWait = 0.0f;
    int m_timerSetOnFrame = 0;
};
