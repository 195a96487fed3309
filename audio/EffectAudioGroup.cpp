/*
 * Connects sound identifiers to the group's items. load() turns slot positions into dictionary
 * entries, and play() looks an item up there, so load() has to run before the first effect.
 */
#include "audio/EffectAudioGroup.h"

#include "audio/GameAudioItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

BB_REGISTER_COMPONENT(EffectAudioGroup)

void EffectAudioGroup::load() {
    // Starts from an empty dictionary, so loading again leaves no entries from the earlier slots.
    audioDictionary = decltype(audioDictionary)(items.size(), AudioIDEqualityComparer::Instance,
                                                AudioIDEqualityComparer::Instance);
    const auto& ids = declaredAudioIds();
    for (std::size_t slot = items.size(); slot-- > 0;) {
        if (!items[slot]) {
            continue;
        }
        // With 24 identifiers, slot 22 maps to position 23, the last one; slot 23 would need
        // position 24, which does not exist.
        if (slot + 1 >= ids.size()) {
            engine::log::warning("audio: " + gameObject().name() + " slot " + std::to_string(slot) +
                                 " has no identifier; its item is never played");
            continue;
        }
        audioDictionary[ids[slot + 1]] = items[slot];
    }
    AudioGroup::load();
}

void EffectAudioGroup::play(AudioID _id, float _pan) {
    const auto it = audioDictionary.find(_id);
    GameAudioItem* item = it != audioDictionary.end() ? it->second.get() : nullptr;
    if (!item) {
        engine::log::info("audio id " + audioIdName(_id) + " not found");
        return;
    }
    // The item copies the pan to its channel during Play(). Resetting it afterwards keeps a later
    // play by index centred.
    item->pan = _pan;
    item->Play();
    item->pan = 0.0f;
}
