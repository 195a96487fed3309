#pragma once
// Everything the game hears at once: the global pause (a paused match silences every sound
// and the music, and they continue where they were on resume) and the overall volume.
namespace engine::audio {

class AudioListener {
public:
    static void setPause(bool paused);
    static bool isPaused();

    // Overall volume 0..1 on top of the mixer.
    static void setVolume(float volume);
    static float volume();

    // Seconds of sound time: real time that stands still while paused. Sources measure how far
    // they have played with it, also when no sound device is open.
    static double clock();

    // Forgets the pause bookkeeping (a new engine starts its real clock at 0).
    static void resetClock();
};

} // namespace engine::audio
