/*
 * Clears both mute switches through the manager; without a manager it is not the current state
 * either, and selecting it changes nothing.
 */
#include "audio/ToggleAudioOn.h"

#include "audio/AudioManager.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(ToggleAudioOn)

bool ToggleAudioOn::isCurrentState() {
    AudioManager* manager = AudioManager::instance();
    return manager && !manager->isSoundMuted() && !manager->isMusicMuted();
}

void ToggleAudioOn::applyLogic() {
    if (AudioManager* manager = AudioManager::instance()) {
        manager->setSoundMuted(false);
        manager->setMusicMuted(false);
    }
}
