#pragma once
// Notes for the scene editor on a field: a slider range, or shown read-only. No run-time effect.
struct MinMaxRangeAttribute {
    float minLimit = 0.0f;
    float maxLimit = 1.0f;
};

struct DisplayOnlyAttribute {};
