#pragma once
// One lazily made count-up clock (game time) with a minutes:seconds:hundredths formatter.
#include "engine/core/Component.h"

#include <string>

class StopWatch : public engine::Component {
public:
    using engine::Component::start; // the lifecycle hook stays visible beside start(float)
    static void start(float _from);
    static void stop();
    static void pause();
    static void resume();
    static void clear();
    static void recordCurrentTime();
    static float getRecordedTime();
    static float getTimeFloat();
    static std::string getTimeString();
    static std::string getTimeStringShort();
    // "--:--:--" for exactly 0.
    static std::string getTimeString(float _time);
    // Destroys the instance's object if there is one; never makes one.
    static void destroyInstance();
    // The single stopwatch, made on demand (paused, at 0).
    static StopWatch& instance();

    float getTime() const { return m_elapsed; }
    void startTimer(float _from);
    void stopTimer();
    void clearTimer();
    void pauseTimer();
    void resumeTimer();
    void recordTime();
    float getRecordedTimeINternal() const { return m_recordedTime; }
    bool isPaused() const { return m_paused; }

    void update() override;

private:
    float m_elapsed = 0.0f;
    float m_recordedTime = 0.0f;
    bool m_paused = true;
};
