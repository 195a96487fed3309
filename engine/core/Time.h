#pragma once
// The clocks. Game time is scaled by the time scale (0 freezes it); unscaled and real time are not.
#include <cstdint>

namespace engine {

class Engine;

class Time {
public:
    // Seconds the last frame took, scaled; inside a physics step it is fixedDeltaTime().
    static float deltaTime();
    static float unscaledDeltaTime();
    // The last frame's unscaled length as the clock measured it.
    static double unscaledDeltaTimePrecise();
    // Game time at the start of this frame (or of this physics step).
    static float time();
    static float unscaledTime();
    // The same clocks in double precision, for long sessions and timers.
    static double timePrecise();
    static double unscaledTimePrecise();
    // Seconds of real time since the engine started (simulated time when headless).
    static float realtimeSinceStartup();
    // Rendered frames so far; the same for every physics step inside one frame.
    static int frameCount();
    static float timeScale();
    static void setTimeScale(float scale); // clamped to >= 0
    // Length of one physics step in game time, usually 0.02 s.
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float fixedTime();
    static bool inFixedTimeStep();

private:
    struct State {
        double time = 0.0;
        double unscaledTime = 0.0;
        double realtime = 0.0;
        double fixedTime = 0.0;
        double unscaledDeltaTimePrecise = 0.0;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        int frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state();
    friend class Engine;
};

} // namespace engine
