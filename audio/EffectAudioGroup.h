#pragma once
// The game's effect sounds: item slot i plays the identifier one place after it in the declared
// order of AudioID (slot 0 ButtonPress ... slot 22 Missed).
#include "audio/AudioGroup.h"
#include "audio/AudioID.h"

#include <unordered_map>

class EffectAudioGroup : public AudioGroup {
public:
    std::unordered_map<AudioID, engine::Ref<GameAudioItem>, AudioIDEqualityComparer, AudioIDEqualityComparer>
        audioDictionary;

    // Builds the dictionary from the slots, then registers the items.
    void load() override;
    // Looks the identifier up and plays its item; logs "audio id <name> not found" otherwise.
    // `_pan` leans it left (-1) or right (+1).
    void play(AudioID _id, float _pan = 0.0f);
    using AudioGroup::play;
};
