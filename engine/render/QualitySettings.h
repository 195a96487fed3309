#pragma once
// Engine quality levels and the target frame rate. Level 1 (low): no edge smoothing, no shadows,
// no specular highlights or rim light, light worked out per vertex. Level 2 (high, the default):
// smoothed edges (a post pass), soft shadows, the full lighting per pixel. The renderer reads these
// every frame, so a change applies from the next frame drawn.
#include "engine/core/Event.h"

namespace engine {

class QualitySettings {
public:
    static constexpr int kLow = 1;
    static constexpr int kHigh = 2;

    static int qualityLevel();
    // Clamped to 1..3 (3 draws like 2). `applyExpensiveChanges` is accepted for the game's call
    // shape; every change is applied at once anyway.
    static void setQualityLevel(int level, bool applyExpensiveChanges = true);
    static bool smoothEdges(); // anti-aliasing of the 3D picture
    static bool shadows();
    static bool highlights(); // specular highlight and rim light on lit materials
    static bool perPixelLighting(); // low quality lights each vertex and blends across

    // Frames per second the platform paces to; <= 0 runs unpaced.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    // Raised with the new level after a change.
    static inline Event<int> levelChanged;
};

} // namespace engine
