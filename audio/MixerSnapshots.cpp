/*
 * Forwards snapshot requests to the mixer of the current audio system, which is looked up anew on
 * each call, and changes nothing when there is none.
 */
#include "audio/MixerSnapshots.h"

#include "engine/core/Resources.h"
#include "engine/audio/AudioSystem.h"

#include <string>

void MixerSnapshots::transitionTo(std::string_view _snapshot, float _seconds) {
    engine::audio::AudioSystem* system = engine::audio::AudioSystem::current();
    if (!system || _snapshot.empty()) {
        return;
    }
    system->mixer().transitionTo(_snapshot, _seconds);
}

std::string_view MixerSnapshots::current() {
    const engine::audio::AudioSystem* system = engine::audio::AudioSystem::current();
    return system ? std::string_view(system->mixer().currentSnapshot()) : std::string_view();
}

bool MixerSnapshots::load(std::string_view _file) {
    engine::audio::AudioSystem* system = engine::audio::AudioSystem::current();
    if (!system) {
        return true; // nothing to shape
    }
    // An empty name fails before the mixer is asked, since the joined path would name the root
    // folder itself.
    return !_file.empty() && system->mixer().loadFile(engine::Resources::root() / std::string(_file));
}
