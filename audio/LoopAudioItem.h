#pragma once
// A looping sound on a source of its own (never on the group's channels), for music and
// ambience beds.
#include "audio/GameAudioItem.h"

class LoopAudioItem : public GameAudioItem {
public:
    // Play() while already sounding starts it again from the top.
    bool restartOnDupcliate = false;

    // Takes `_source` as the item's own source: gives it the clip and switches looping on.
    void setSource(engine::audio::AudioSource* _source);
    bool allowedToPlay() override;
    void Play() override;
    void pause();
    void unpause();
    void Stop();

    void describe(engine::FieldVisitor& f) override;
};
