#pragma once
// The audio module as an engine system: opens the sound device through SDL_mixer, owns the
// fixed pool of mixer channels and the mixer groups, and keeps sources and channels in step.
//
// No sound device (no card, CI) is not an error: one warning, then every call is a silent
// no-op while sources keep sensible state. SDL_AUDIODRIVER=disk with SDL_DISKAUDIOFILE=out.raw
// records the mix (signed 16-bit stereo at 44.1 kHz) so a test can listen to it.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/DeviceFormat.h"
#include "engine/core/EngineSystem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace engine::audio {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    enum class Device {
        Auto, // open one unless the application runs headless
        Open, // always try (offscreen runs and tests that record the mix)
        None, // never open one
    };
    struct Config {
        Device device = Device::Auto;
        int channels = 32;     // the whole pool, music channels included
        int musicChannels = 2; // reserved for music sources
        int frequency = AudioClip::kSampleRate;
        int bufferFrames = 1024;
    };

    AudioSystem();
    explicit AudioSystem(Config config);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The live audio system (the one made last), or nullptr.
    static AudioSystem* current();

    bool deviceOpen() const { return m_open; }
    AudioMixer& mixer() { return m_mixer; }
    const AudioMixer& mixer() const { return m_mixer; }
    int channelCount() const { return static_cast<int>(m_channels.size()); }

    // Mixer glides advance in real time; finished channels are handed back.
    void onRender() override;

    // Clips at least this long (the music) give their device copy back once nothing has played
    // them for kForgetAfterSeconds; they go back to their compact form, rendered ahead again.
    static constexpr float kLongClipSeconds = 4.0f;
    static constexpr float kForgetAfterSeconds = 10.0f;
    // Whether the device holds its own copy of the clip now.
    bool holdsDeviceCopy(const ClipPtr& clip) const { return m_chunks.contains(clip.get()); }

    // Stops every sound at once (scene changes, quitting).
    void stopAll();

    // --- used by AudioSource and AudioListener ---
    int startVoice(AudioSource& source, const ClipPtr& clip, double offset, bool loop);
    void stopVoice(int channel, const AudioSource& source);
    void pauseVoice(int channel, const AudioSource& source);
    void resumeVoice(int channel, const AudioSource& source);
    bool voiceSounding(int channel, const AudioSource& source) const;
    void refreshVolume(int channel);
    void refreshVolumes();
    void applyGlobalPause(bool paused);

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
    struct Channel {
        AudioSource* owner = nullptr; // cleared whenever the owner lets go (stop, pause-free end, destroy)
        uint64_t serial = 0;          // start order, for taking the oldest channel
        Mix_Chunk* full = nullptr;    // the clip's chunk (owned by m_chunks)
        ChunkPtr partial;             // the clip from an offset, when started mid-way
        bool loopAfterPartial = false;
        float pan = 0.0f; // what the channel's panning is set to
    };

    bool openDevice();
    Mix_Chunk* chunkFor(const ClipPtr& clip);
    int pickChannel(bool music);
    bool owns(int channel, const AudioSource& source) const;
    void release(int channel);
    void pauseChannel(int channel) const;
    int levelFor(const AudioSource& source) const;
    void applyPan(int channel, float pan);

    Config m_config;
    bool m_open = false;
    bool m_audioSubsystem = false;
    DeviceFormat m_device; // as the device was opened
    AudioMixer m_mixer;
    std::vector<Channel> m_channels;
    // A played clip in the device's format: the chunk plays from `bytes` (its own copy, exactly
    // as long as it needs), so the clip itself may let its samples go.
    struct Prepared {
        ClipPtr clip;
        std::vector<uint8_t> bytes;
        float unheardSeconds = 0.0f; // real time since a long clip last sounded
        ChunkPtr chunk;              // last, so it is freed (and stopped) before its bytes go
    };
    void forgetLongUnheardClips(float realSeconds);
    std::map<const AudioClip*, Prepared> m_chunks;
    uint64_t m_nextSerial = 1;
    AudioSystem* m_previous = nullptr;
};

} // namespace engine::audio
