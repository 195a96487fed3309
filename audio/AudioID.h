#pragma once
// Every short sound of the game, by identifier. The numbers are stored in scene data.
#include <cstdint>

enum class AudioID : std::int32_t {
    Default = 0,
    ButtonPress = 1,
    ButtonRelease = 2,
    ButtonLocked = 3,
    Appear = 4,
    Toggle = 5,
    Attention = 6,
    TransitionIn = 7,
    TransitionOut = 8,
    SlamInScreen = 9,
    Bump1 = 20,
    Bump2 = 21,
    Bump3 = 22,
    Bump4 = 23,
    RefWhistle = 24,
    Cheer1 = 30,
    Cheer2 = 31,
    Cheer3 = 32,
    Cheer4 = 33,
    Goal = 34,
    Disappointment = 40,
    RobotWakeUp = 41,
    BallKick = 42,
    Missed = 43,
};
