/*
 * Keeps one pause flag, false until setPaused changes it.
 */
#include "match/AudioPause.h"

namespace {
bool g_paused = false;
}

void AudioPause::setPaused(bool _paused) { g_paused = _paused; }

bool AudioPause::isPaused() { return g_paused; }
