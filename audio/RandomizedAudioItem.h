#pragma once
// A sound with variants: each play picks one of its clips at random, so repeats do not sound
// mechanical.
#include "audio/GameAudioItem.h"

#include <string>
#include <vector>

class RandomizedAudioItem : public GameAudioItem {
public:
    // The variants, by name from assets/sounds; resolved when the group registers the item.
    std::vector<std::string> clipNames;
    std::vector<engine::audio::ClipPtr> clips;

    void set(AudioGroup& _group) override;
    void Play() override;
    // One of the clips, uniformly; nullptr when there are none.
    engine::audio::ClipPtr randomClip() const;

    void describe(engine::FieldVisitor& f) override;

private:
    bool m_warnedEmpty = false;
};
