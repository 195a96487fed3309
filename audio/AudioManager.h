#pragma once
// The single front for every short sound: callers name an AudioID and forget it. The manager
// sits in the menu scene, owns the effect group and keeps the two mute switches ("sndsetup").
//
//   AudioManager::playEffect(AudioID::RefWhistle);
//   AudioManager::instance()->setMusicMuted(true); // saved at once; musicToggledEvent follows
#include "audio/AudioID.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "persistence/AudioSettingsContainer.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>

class EffectAudioGroup;

class AudioManager : public engine::Component {
public:
    static constexpr std::string_view SETTINGS_SAVE_KEY = "sndsetup";

    // Raised after the music switch changed (and was saved); listeners re-read isMusicMuted().
    static inline engine::Event<> musicToggledEvent;

    // The group holding every effect item; set in the scene.
    engine::Ref<EffectAudioGroup> audioEffects;
    // The mute switches, loaded on first need.
    std::unique_ptr<AudioSettingsContainer> settingsData;
    // The mixer's groups and mood snapshots, a file under the assets folder.
    std::string mixerFile;

    // Start-up: finds the scene's manager, loads the switches, makes the channels and registers
    // the items. Without a manager it logs an error and audio stays silent.
    static void init();
    // The manager found by init(), or nullptr.
    static AudioManager* instance();

    // Plays one effect unless effects are muted. Before a manager exists it does nothing.
    static void playEffect(AudioID _id);
    // The same, heard from where it happened: left and right follow the x of the pitch.
    static void playEffectAt(AudioID _id, const glm::vec3& _position);
    // How far a sound at `_x` leans to the side (-MAX_PAN..MAX_PAN).
    static float panForPosition(float _x);
    // A sound on a goal line leans this far; never fully to one speaker.
    static constexpr float MAX_PAN = 0.6f;
    // Half the pitch's length: where a sound leans the most.
    static constexpr float PAN_HALF_WIDTH = 10.0f;

    bool isSoundMuted();
    // Saves at once when the value changes. Sounds already playing finish.
    void setSoundMuted(bool _muted);
    bool isMusicMuted();
    // Saves at once when the value changes, then raises musicToggledEvent.
    void setMusicMuted(bool _muted);

    void describe(engine::FieldVisitor& f) override;
    void onDestroy() override;

private:
    AudioSettingsContainer& settings();
    static void playPanned(AudioID _id, float _pan);
    // Loads the mixer and makes the music triggers under the manager.
    void startMusic();

    static inline engine::Ref<AudioManager> s_instance;
    static inline bool s_warnedNoManager = false;
};
