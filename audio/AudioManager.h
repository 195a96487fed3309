#pragma once
// STAND-IN until the audio manager lands: the call shape the game uses for every short sound.
// The audio engineer replaces this file (and AudioManager.cpp) with the real manager; callers
// keep calling AudioManager::playEffect(AudioID).
#include "audio/AudioID.h"

class AudioManager {
public:
    AudioManager() = delete;
    // Plays one effect unless effects are muted. Fire and forget.
    static void playEffect(AudioID _id);
};
