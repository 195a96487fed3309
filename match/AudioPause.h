#pragma once
// The global pause of all audio output that a paused match uses.
// STAND-IN body until the engine's audio module offers a global pause: it only keeps the flag.
// When engine/audio lands, AudioPause.cpp forwards to it; callers stay as they are.
class AudioPause {
public:
    AudioPause() = delete;
    static void setPaused(bool _paused);
    static bool isPaused();
};
