#pragma once
// One-line integer helpers.
class VelkorMath {
public:
    VelkorMath() = delete;

    // Bounces 0, 1, ..., max, max-1, ..., 1, 0, 1, ... for non-negative input. A max of 0 or
    // less has no bounce range and gives 0.
    static int pingPong(int current, int max) {
        if (max <= 0) {
            return 0;
        }
        const long long period = 2LL * max;
        const long long r = static_cast<long long>(current) % period; // sign of current
        return static_cast<int>(r > max ? period - r : r);
    }
};
