/*
 * Holds the global pause and volume in one static state and passes changes to the current
 * AudioSystem, if there is one. It also derives the sound clock that sources measure their
 * position with.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {

struct ListenerState {
    bool paused = false;
    float volume = 1.0f;
    double pausedAt = 0.0;    // real time when the pause began
    double pausedTotal = 0.0; // real time spent paused so far
};

ListenerState& listener() {
    static ListenerState state;
    return state;
}

double realNow() { return static_cast<double>(Time::realtimeSinceStartup()); }

} // namespace

void AudioListener::setPause(bool paused) {
    auto& s = listener();
    // A repeated pause must not move pausedAt, or the time already paused would be lost.
    if (s.paused == paused) return;
    if (paused) {
        s.pausedAt = realNow();
    } else {
        s.pausedTotal += std::max(0.0, realNow() - s.pausedAt);
    }
    s.paused = paused;
    if (AudioSystem* system = AudioSystem::current()) system->applyGlobalPause(paused);
}

bool AudioListener::isPaused() { return listener().paused; }

void AudioListener::setVolume(float volume) {
    listener().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (AudioSystem* system = AudioSystem::current()) system->refreshVolumes();
}

float AudioListener::volume() { return listener().volume; }

// Paused at real time 10 and resumed at 14, the clock stays at 10 throughout, and at real time 15
// it reads 15 - 4 = 11.
double AudioListener::clock() {
    const auto& s = listener();
    const double now = s.paused ? s.pausedAt : realNow();
    return now - s.pausedTotal;
}

void AudioListener::resetClock() {
    auto& s = listener();
    s.pausedTotal = 0.0;
    s.pausedAt = realNow();
}

} // namespace engine::audio
