/*
 * Holds the process-wide quality level and frame rate; the feature switches are derived from the
 * level on each call.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {
int g_level = QualitySettings::kHigh;
int g_frameRate = 60;
} // namespace

int QualitySettings::qualityLevel() { return g_level; }

void QualitySettings::setQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    // Clamped before the comparison, so asking for 7 while at 3 raises no event.
    level = std::clamp(level, 1, 3);
    if (level == g_level) {
        return;
    }
    // Stored before raising, so listeners that query the level read the new one.
    g_level = level;
    levelChanged.raise(level);
}

bool QualitySettings::smoothEdges() { return g_level >= kHigh; }

bool QualitySettings::shadows() { return g_level >= kHigh; }

bool QualitySettings::highlights() { return g_level >= kHigh; }

bool QualitySettings::perPixelLighting() { return g_level >= kHigh; }

int QualitySettings::targetFrameRate() { return g_frameRate; }

void QualitySettings::setTargetFrameRate(int fps) { g_frameRate = fps; }

} // namespace engine
