/*
 * Plays one sound when its throttles allow it. set() links the item to its group and resolves the
 * clip; Play() then asks allowedToPlay() and borrows a channel from the group.
 */
#include "audio/GameAudioItem.h"

#include "audio/AudioGroup.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

BB_REGISTER_COMPONENT(GameAudioItem)

void GameAudioItem::describe(engine::FieldVisitor& f) {
    f.field("minimumDelay", minimumDelay);
    f.field("clip", clipName);
    f.field("volume", volume);
    f.field("ignoreMultipleCallsOnSingleFrame", ignoreMultipleCallsOnSingleFrame);
}

engine::audio::ClipPtr GameAudioItem::resolve(const std::string& name) {
    return name.empty() ? nullptr : engine::audio::AudioClips::get(name);
}

void GameAudioItem::set(AudioGroup& _group) {
    group = &_group;
    // Looked up now, at start-up; with a sound device the clip renders on a worker meanwhile.
    if (!clip && !clipName.empty()) {
        clip = resolve(clipName);
    }
}

bool GameAudioItem::allowedToPlay() {
    const int frame = engine::Time::frameCount();
    if (ignoreMultipleCallsOnSingleFrame && lastPlayedFrame == frame) {
        return false;
    }
    // Recorded before the delay test, so a request refused for its delay still uses up the frame.
    lastPlayedFrame = frame;
    // The comparison is strict: after a play at 2.0 s with a delay of 0.5 s, a request at 2.5 s is
    // refused.
    return lastAudio + minimumDelay < engine::Time::realtimeSinceStartup();
}

void GameAudioItem::Play() {
    if (!allowedToPlay()) {
        return;
    }
    playOnChannel();
}

void GameAudioItem::playOnChannel() {
    AudioGroup* owner = group.get();
    engine::audio::AudioSource* channel = nullptr;
    if (!owner || !owner->tryGetFreeSource(channel) || !channel) {
        if (!m_warnedNoChannel) {
            engine::log::warning("audio: " + gameObject().name() + " has no channel to play on");
            m_warnedNoChannel = true;
        }
        return;
    }
    source = channel;
    // Set only once a channel is in hand, so a failed attempt does not start the delay.
    lastAudio = engine::Time::realtimeSinceStartup();
    // The channel may still carry another item's settings, so volume, pan and clip are all
    // replaced before it starts.
    channel->setVolume(volume);
    channel->setPan(pan);
    channel->setClip(clip);
    channel->play();
}
