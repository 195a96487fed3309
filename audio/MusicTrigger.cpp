/*
 * Starts a mood's music, moves the mixer along with it and keeps the source in step with the music
 * mute switch. Initialize() creates the triggers from their templates; awake() subscribes each one
 * to the mute event and applies the present setting at once. Scene actions reach playMusic() and
 * checkMuteStatus() by name.
 */
#include "audio/MusicTrigger.h"

#include "audio/AudioManager.h"
#include "audio/MixerSnapshots.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "util/ResourcesHelper.h"
#include "util/SceneActions.h"

#include <filesystem>

BB_REGISTER_COMPONENT(MusicTrigger)

namespace {
// Registered during static initialization; because of the &&, the second action is added only if
// the first add succeeds.
const bool kActions = SceneActions::add("playMusic", &MusicTrigger::playMusic) &&
                      SceneActions::add("checkMuteStatus", &MusicTrigger::checkMuteStatus);
} // namespace

void MusicTrigger::describe(engine::FieldVisitor& f) {
    f.field("snapshot", snapshot);
    f.field("source", source);
    f.field("playFromBeginning", playFromBeginning);
    f.field("autoPlay", autoPlay);
    f.field("m_key", m_key);
}

void MusicTrigger::Initialize(engine::Transform* _parent) {
    std::error_code ec;
    if (!std::filesystem::is_directory(engine::Resources::root() / "resources" / RESOURCE_FOLDER, ec)) {
        engine::log::info(std::string("audio: no resource folder ") + RESOURCE_FOLDER + "; no music");
        return;
    }
    const std::vector<engine::GameObject*> made = ResourcesHelper::LoadAndInstantiateAll(RESOURCE_FOLDER);
    for (engine::GameObject* trigger : made) {
        if (trigger && _parent) {
            trigger->transform().setParent(_parent, false);
        }
    }
}

void MusicTrigger::awake() {
    (void)kActions;
    // Removing first leaves a single subscription if awake() runs again.
    AudioManager::musicToggledEvent.remove(this, &MusicTrigger::checkMuteStatus);
    AudioManager::musicToggledEvent.add(this, &MusicTrigger::checkMuteStatus);
    checkMuteStatus();
}

void MusicTrigger::onDestroy() { AudioManager::musicToggledEvent.remove(this, &MusicTrigger::checkMuteStatus); }

engine::audio::AudioSource* MusicTrigger::musicSource() {
    if (!source) {
        source = gameObject().getComponent<engine::audio::AudioSource>();
    }
    return source.get();
}

void MusicTrigger::checkMuteStatus() {
    engine::audio::AudioSource* music = musicSource();
    if (!music) {
        return;
    }
    AudioManager* manager = AudioManager::instance();
    if (manager && manager->isMusicMuted()) {
        music->pause();
    } else {
        music->unpause();
    }
}

void MusicTrigger::playMusic() {
    if (engine::audio::AudioSource* music = musicSource()) {
        // The rewind does not depend on autoPlay or on whether the source is already playing, so
        // music that is sounding jumps back to its start.
        if (playFromBeginning) {
            music->setTime(0.0f);
        }
        if (autoPlay && !music->isPlaying()) {
            music->play();
        }
    }
    MixerSnapshots::transitionTo(snapshot, FromMenuToInGame);
    // Comes last because play() above is called without looking at the mute switch; while music is
    // muted, this pauses what was just started.
    checkMuteStatus();
}
