/*
 * Builds a group's pool of channels and hands them out in turn. At start-up setUp() makes the
 * channels and load() gives each item a link back to its group. A later play() only calls the
 * item's Play(), and the item comes back through tryGetFreeSource() for a channel.
 */
#include "audio/AudioGroup.h"

#include "audio/GameAudioItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"

#include <climits>

BB_REGISTER_COMPONENT(AudioGroup)

void AudioGroup::describe(engine::FieldVisitor& f) {
    f.field("group_name", group_name);
    f.field("channels", channels);
    f.field("items", items);
    f.field("mixerGroup", mixerGroup);
}

void AudioGroup::load() {
    for (const auto& ref : items) {
        if (GameAudioItem* item = ref.get()) {
            item->set(*this);
        }
    }
}

void AudioGroup::setUp() {
    if (holder) {
        engine::log::warning("audio: " + gameObject().name() + " already has its channels");
        return;
    }
    engine::GameObject* sourcesObject = engine::createObject("Sources", &transform());
    // Set before the channel count is tested, so a group without channels also counts as set up
    // and a second call stops at the check above.
    holder = sourcesObject;
    sources.clear();
    if (channels <= 0) {
        engine::log::warning("audio: " + gameObject().name() + " has no channels; its sounds stay silent");
        return;
    }
    sources.reserve(static_cast<std::size_t>(channels));
    for (int i = 0; i < channels; ++i) {
        engine::GameObject* channel = engine::createObject("Channel" + std::to_string(i), &sourcesObject->transform());
        channel->transform().setPosition(sourcesObject->transform().position());
        auto* source = channel->addComponent<engine::audio::AudioSource>();
        source->setPlayOnAwake(false);
        source->setMixerGroup(mixerGroup);
        sources.emplace_back(source);
    }
}

void AudioGroup::play(int _index) {
    if (_index < 0 || static_cast<std::size_t>(_index) >= items.size()) {
        return;
    }
    if (GameAudioItem* item = items[static_cast<std::size_t>(_index)].get()) {
        play(*item);
    }
}

void AudioGroup::play(GameAudioItem& _item) { _item.Play(); }

bool AudioGroup::tryGetFreeSource(engine::audio::AudioSource*& _source) {
    _source = nullptr;
    if (sources.empty()) {
        return false;
    }
    // Wraps to 0 before the addition could overflow, which is undefined for a signed int. The
    // counter moves before it is used: starting from 0 with 4 channels, successive calls take
    // channels 1, 2, 3 and 0. Plays in other groups advance it too, so one group may skip
    // channels.
    nextImdex = nextImdex == INT_MAX ? 0 : nextImdex + 1;
    _source = sources[static_cast<std::size_t>(nextImdex) % sources.size()].get();
    return true;
}
