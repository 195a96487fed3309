/*
 * Takes requests for short sounds, drops them while effects are muted or no manager is set up, and
 * passes the rest to the effect group with a left-right lean. init() must run first: it finds the
 * manager, loads the mute switches, prepares the group and starts the music. The static play
 * functions all end in playPanned(), which reaches the manager through s_instance. The objects at
 * the end tie this code to start-up and to the state actions.
 */
#include "audio/AudioManager.h"

#include "app/StartupPlaceholders.h"
#include "app/StateLinks.h"
#include "audio/EffectAudioGroup.h"
#include "audio/MixerSnapshots.h"
#include "audio/MusicTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

BB_REGISTER_COMPONENT(AudioManager)

void AudioManager::describe(engine::FieldVisitor& f) {
    f.field("audioEffects", audioEffects);
    f.field("mixer", mixerFile);
}

void AudioManager::init() {
    AudioManager* manager = engine::findObjectOfType<AudioManager>();
    // Stored before the null test, so a handle from an earlier call is replaced even when no
    // manager is found.
    s_instance = manager;
    if (!manager) {
        engine::log::error("audio: one active AudioManager must exist in the scene; there is none, so the game "
                           "stays silent");
        return;
    }
    s_warnedNoManager = false;
    // Called for its side effect: the saved switches are loaded now instead of at the first sound.
    manager->settings();
    EffectAudioGroup* effects = manager->audioEffects.get();
    if (!effects) {
        engine::log::error("audio: the AudioManager has no effect group; effects stay silent");
        return;
    }
    effects->setUp();
    effects->load();
    manager->startMusic();
}

void AudioManager::startMusic() {
    // An empty name means no mixer was chosen, which is no cause for a warning. The music triggers
    // are made in either case.
    if (!mixerFile.empty() && !MixerSnapshots::load(mixerFile)) {
        engine::log::warning("audio: mixer " + mixerFile + " not loaded; music and crowd play at full level");
    }
    MusicTrigger::Initialize(&transform());
}

AudioManager* AudioManager::instance() { return s_instance.get(); }

void AudioManager::onDestroy() {
    // Another manager in the scene may be destroyed too; only the one in use clears the handle.
    if (s_instance == this) {
        s_instance.reset();
    }
}

void AudioManager::playEffect(AudioID _id) { playPanned(_id, 0.0f); }

void AudioManager::playEffectAt(AudioID _id, const glm::vec3& _position) {
    playPanned(_id, panForPosition(_position.x));
}

float AudioManager::panForPosition(float _x) {
    // std::clamp would let a NaN through to the channel, so a position that is not finite plays in
    // the centre.
    if (!std::isfinite(_x)) {
        return 0.0f;
    }
    // For example x = 5 gives 0.5 * 0.6 = 0.3, while x = -25 is held at -1 and gives -0.6.
    return std::clamp(_x / PAN_HALF_WIDTH, -1.0f, 1.0f) * MAX_PAN;
}

void AudioManager::playPanned(AudioID _id, float _pan) {
    AudioManager* manager = s_instance.get();
    if (!manager) {
        // Warns once, not per request; init() clears the flag when it finds a manager.
        if (!s_warnedNoManager) {
            engine::log::warning("audio: effect " + audioIdName(_id) + " asked for before the AudioManager was set "
                                 "up; effects stay silent until then");
            s_warnedNoManager = true;
        }
        return;
    }
    // Tested before the item is reached, so a muted request does not use up the item's frame or
    // delay throttle.
    if (manager->isSoundMuted()) {
        return;
    }
    if (EffectAudioGroup* effects = manager->audioEffects.get()) {
        effects->play(_id, _pan);
    }
}

AudioSettingsContainer& AudioManager::settings() {
    if (!settingsData) {
        settingsData = DataContainer::create<AudioSettingsContainer>(std::string(SETTINGS_SAVE_KEY));
    }
    return *settingsData;
}

bool AudioManager::isSoundMuted() { return settings().isMutedSFX; }

void AudioManager::setSoundMuted(bool _muted) {
    AudioSettingsContainer& record = settings();
    if (record.isMutedSFX == _muted) {
        return;
    }
    record.isMutedSFX = _muted;
    record.save();
}

bool AudioManager::isMusicMuted() { return settings().isMutedMusic; }

void AudioManager::setMusicMuted(bool _muted) {
    AudioSettingsContainer& record = settings();
    // Setting the same value again neither writes the save nor wakes the listeners.
    if (record.isMutedMusic == _muted) {
        return;
    }
    record.isMutedMusic = _muted;
    record.save();
    musicToggledEvent.raise();
}

const startup::Provided audioAtStartUp{startup::Step::audio, &AudioManager::init};
// The score slams in when a match ends.
const statelinks::ProvidedAction slamForStates{statelinks::Action::playSlamInScreen,
                                               [] { AudioManager::playEffect(AudioID::SlamInScreen); }};
