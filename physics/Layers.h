#pragma once
// Physics layer numbers shared by the pitch, the ball and the characters.

struct Layers {
    static constexpr int defaultLayer = 0;
    static constexpr int Ground = 8;
    static constexpr int Ball = 9;
    static constexpr int Tenors = 10; // the characters
};
