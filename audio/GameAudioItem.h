#pragma once
// One sound of an audio group: its clip and volume, and the two throttles that keep a burst of
// contacts from stacking it. Plays on the next channel of its group's pool.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class AudioGroup;
namespace engine::audio {
class AudioSource;
}

class GameAudioItem : public engine::Component {
public:
    // The group that registered this item (set by set()).
    engine::Ref<AudioGroup> group;
    // The channel this item used last; taken over by the next accepted play.
    engine::Ref<engine::audio::AudioSource> source;
    // Shortest real-time gap, in seconds, between two accepted plays.
    float minimumDelay = 0.0f;
    // Real time since start of the last accepted play (0 before the first).
    float lastAudio = 0.0f;
    // The clip, by name from assets/sounds; resolved when the group registers the item.
    std::string clipName;
    engine::audio::ClipPtr clip;
    float volume = 1.0f;
    // Left (-1) to right (+1) for the play being made; the group sets it around Play().
    float pan = 0.0f;
    // At most one play per rendered frame.
    bool ignoreMultipleCallsOnSingleFrame = false;
    // Frame of the last request that passed the frame test.
    int lastPlayedFrame = -1;

    virtual void set(AudioGroup& _group);
    virtual void Play();
    virtual bool allowedToPlay();
    void resetLastPlayed() { lastAudio = 0.0f; }

    void describe(engine::FieldVisitor& f) override;

protected:
    // Starts `clip` on a channel of the group; the part of Play() after the throttles.
    void playOnChannel();
    // The clip named `name`, or nullptr (logged once by the clip library).
    static engine::audio::ClipPtr resolve(const std::string& name);

private:
    bool m_warnedNoChannel = false;
};
