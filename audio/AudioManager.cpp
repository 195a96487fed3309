// STAND-IN: no sound yet; the real manager replaces this file.
#include "audio/AudioManager.h"

void AudioManager::playEffect(AudioID /*_id*/) {}
