#pragma once
// A group of sound items with a fixed pool of channels. Channels are taken round-robin with one
// counter shared by every group: with n channels the (n+1)-th overlapping sound cuts off the
// oldest, and nothing is allocated per play.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class GameAudioItem;
namespace engine {
class GameObject;
}
namespace engine::audio {
class AudioSource;
}

class AudioGroup : public engine::Component {
public:
    // A label for whoever edits the scene; nothing reads it.
    std::string group_name;
    // Channels made by setUp().
    int channels = 0;
    // The group's items by slot; empty slots are allowed.
    std::vector<engine::Ref<GameAudioItem>> items;
    // Mixer group of the channels ("Effects"); an unknown group plays at the master volume.
    std::string mixerGroup = "Effects";

    // The child "Sources" that carries the channels, and the channels in creation order.
    engine::Ref<engine::GameObject> holder;
    std::vector<engine::Ref<engine::audio::AudioSource>> sources;

    // The round-robin counter, shared by every group; only grows while the game runs.
    static inline int nextImdex = 0;

    // Registers the items with this group.
    virtual void load();
    // Makes the channel pool, once.
    virtual void setUp();
    virtual void play(int _index);
    virtual void play(GameAudioItem& _item);
    // The next channel of the pool, whether it is sounding or not; false only when the group
    // has no channels.
    virtual bool tryGetFreeSource(engine::audio::AudioSource*& _source);

    void describe(engine::FieldVisitor& f) override;
};
