#pragma once
// Shared waits for routines, so a routine need not spell out its common delays:
//   co_await VelkorYielders::waitHalfSecond;
// The timed ones count game time and stop while the time scale is 0.
#include "engine/core/Routine.h"

struct VelkorYielders {
    VelkorYielders() = delete;

    static inline const engine::wait::EndOfFrame waitForEndOfFrame{};
    static inline const engine::wait::Seconds waitSecondsLogo{0.6f};
    static inline const engine::wait::Seconds waitSecondsMicro{0.05f};
    static inline const engine::wait::Seconds waitSecondsFive{5.0f};
    static inline const engine::wait::Seconds waitSecondsFirstDoorUnlockDelay{0.3f};
    static inline const engine::wait::Seconds waitSecondDiv10{0.1f};
    static inline const engine::wait::Seconds waitSecondDiv5{0.2f};
    static inline const engine::wait::Seconds waitSecondDiv4{0.25f};
    static inline const engine::wait::Seconds waitSecond{1.0f};
    static inline const engine::wait::Seconds waitSecondsTwo{2.0f};
    static inline const engine::wait::Seconds waitSecondsThree{3.0f};
    static inline const engine::wait::Seconds waitHalfSecond{0.5f};
};
