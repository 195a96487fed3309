/*
 * Answers time queries from one State shared by the whole process. Inside a physics step time()
 * and deltaTime() switch to the fixed clock, so the same game code can run in a frame or in a
 * step; the unscaled clocks do not switch.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Time::State& Time::state() {
    static State s;
    return s;
}

float Time::deltaTime() {
    const State& s = state();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
double Time::unscaledDeltaTimePrecise() { return state().unscaledDeltaTimePrecise; }
float Time::time() { return static_cast<float>(timePrecise()); }
double Time::timePrecise() {
    const State& s = state();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
double Time::unscaledTimePrecise() { return state().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(state().realtime); }
int Time::frameCount() { return state().frameCount; }
float Time::timeScale() { return state().timeScale; }
// Written as a test for greater than zero so that NaN, like a negative scale, gives 0.
void Time::setTimeScale(float scale) { state().timeScale = scale > 0.0f ? scale : 0.0f; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
// The floor keeps the step above zero: 0 becomes 0.0001 s.
void Time::setFixedDeltaTime(float seconds) { state().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
bool Time::inFixedTimeStep() { return state().inFixedStep; }

} // namespace engine
