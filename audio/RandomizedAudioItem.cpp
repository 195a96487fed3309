/*
 * Resolves a list of clip names into clips at registration, then puts a random one into the
 * inherited clip field before each play and leaves the playing itself to GameAudioItem.
 */
#include "audio/RandomizedAudioItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

BB_REGISTER_COMPONENT(RandomizedAudioItem)

void RandomizedAudioItem::describe(engine::FieldVisitor& f) {
    GameAudioItem::describe(f);
    f.field("clips", clipNames);
}

void RandomizedAudioItem::set(AudioGroup& _group) {
    GameAudioItem::set(_group);
    // Clips already set in code are kept, and a second registration adds no duplicates; names that
    // do not resolve are dropped.
    if (clips.empty()) {
        for (const std::string& name : clipNames) {
            if (auto variant = resolve(name)) {
                clips.push_back(std::move(variant));
            }
        }
    }
}

engine::audio::ClipPtr RandomizedAudioItem::randomClip() const {
    if (clips.empty()) {
        return nullptr;
    }
    return clips[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(clips.size())))];
}

void RandomizedAudioItem::Play() {
    if (clips.empty()) {
        // The flag limits the warning to one per item, however often it is asked to play.
        if (!m_warnedEmpty) {
            engine::log::warning("audio: " + gameObject().name() + " has no clips to choose from; it stays silent");
            m_warnedEmpty = true;
        }
        return;
    }
    // The pick happens even when the throttles refuse the play.
    clip = randomClip();
    GameAudioItem::Play();
}
