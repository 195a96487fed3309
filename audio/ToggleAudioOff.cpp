/*
 * Mutes both switches through the manager; without a manager it is not the current state and
 * selecting it does nothing.
 */
#include "audio/ToggleAudioOff.h"

#include "audio/AudioManager.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(ToggleAudioOff)

bool ToggleAudioOff::isCurrentState() {
    AudioManager* manager = AudioManager::instance();
    return manager && manager->isSoundMuted() && manager->isMusicMuted();
}

void ToggleAudioOff::applyLogic() {
    if (AudioManager* manager = AudioManager::instance()) {
        manager->setSoundMuted(true);
        manager->setMusicMuted(true);
    }
}
