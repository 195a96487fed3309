/*
 * Drives one looping sound through the source handed to setSource(); while none is held, playing,
 * pausing and stopping quietly do nothing.
 */
#include "audio/LoopAudioItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(LoopAudioItem)

void LoopAudioItem::describe(engine::FieldVisitor& f) {
    GameAudioItem::describe(f);
    f.field("restartOnDupcliate", restartOnDupcliate);
}

void LoopAudioItem::setSource(engine::audio::AudioSource* _source) {
    source = _source;
    if (!_source) {
        return;
    }
    // The name is resolved only when no clip is set yet, so a clip assigned in code wins over
    // clipName.
    if (!clip && !clipName.empty()) {
        clip = resolve(clipName);
    }
    _source->setClip(clip);
    _source->setLoop(true);
    _source->setVolume(volume);
}

bool LoopAudioItem::allowedToPlay() {
    if (restartOnDupcliate) {
        return true;
    }
    // Without restarting, a play needs a silent source, so a repeated request leaves the sound
    // where it is.
    const engine::audio::AudioSource* own = source.get();
    return own && !own->isPlaying();
}

void LoopAudioItem::Play() {
    engine::audio::AudioSource* own = source.get();
    if (!own || !allowedToPlay()) {
        return;
    }
    if (restartOnDupcliate) {
        own->setTime(0.0f);
    }
    own->play();
}

void LoopAudioItem::pause() {
    if (auto* own = source.get()) {
        own->pause();
    }
}

void LoopAudioItem::unpause() {
    if (auto* own = source.get()) {
        own->unpause();
    }
}

void LoopAudioItem::Stop() {
    if (auto* own = source.get()) {
        own->stop();
    }
}
