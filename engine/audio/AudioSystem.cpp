/*
 * Gives sources SDL_mixer channels and keeps their levels, panning and pauses up to date.
 * startVoice() converts the clip to the device format, picks a channel and records the source as
 * its owner; onRender() then advances the mixer, finds channels that ended and refreshes the rest.
 * The owner here and the source's channel number are two ends of one link and must be cut
 * together. Channels play bytes owned by m_chunks, so an entry may go only when no channel uses
 * it. With no device open, startVoice() returns -1 and sources run on the clock alone.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace engine::audio {
namespace {

// The newest system is the current one. Each restores its predecessor when destroyed, so nested
// systems must end in reverse order.
AudioSystem*& liveSystem() {
    static AudioSystem* system = nullptr;
    return system;
}

// Leave a core for the game's own frames.
int renderAheadWorkers() {
    // The core count may be reported as 0; the clamp still gives one worker. Four cores give 3,
    // sixteen give 4.
    const auto cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

} // namespace

void AudioSystem::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

AudioSystem::AudioSystem() : AudioSystem(Config{}) {}

AudioSystem::AudioSystem(Config config) : m_config(config), m_previous(liveSystem()) {
    liveSystem() = this;
    AudioListener::resetClock();
    m_config.channels = std::clamp(m_config.channels, 1, 256);
    // At least one channel is left for effects: 8 channels with 20 wanted for music gives 7. The
    // channel count has to be clamped first.
    m_config.musicChannels = std::clamp(m_config.musicChannels, 0, m_config.channels - 1);
    const bool wanted = m_config.device == Device::Open ||
                        (m_config.device == Device::Auto && !Application::isHeadless());
    if (wanted) m_open = openDevice();
    // Sounds will be heard: have them ready before they are first played.
    if (m_open) AudioClips::setRenderAhead(renderAheadWorkers());
}

AudioSystem::~AudioSystem() {
    if (m_open) {
        AudioClips::setRenderAhead(0);
        // Everything halts before any chunk is freed, since the mixer reads straight from their
        // bytes.
        Mix_HaltChannel(-1);
        for (int ch = 0; ch < channelCount(); ++ch) {
            // Sources may outlive the system, so they must forget their channel numbers before the
            // table goes.
            if (AudioSource* owner = m_channels[static_cast<size_t>(ch)].owner) owner->voiceEnded();
        }
        // Partial chunks in the channels borrow bytes from the full ones, so they are freed first.
        m_channels.clear();
        m_chunks.clear();
        Mix_CloseAudio();
    }
    if (m_audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    liveSystem() = m_previous;
}

AudioSystem* AudioSystem::current() { return liveSystem(); }

bool AudioSystem::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("audio: no sound (") + SDL_GetError() + "); the game carries on silently");
        return false;
    }
    m_audioSubsystem = true;
    if (Mix_OpenAudio(m_config.frequency, MIX_DEFAULT_FORMAT, 2, m_config.bufferFrames) != 0) {
        log::warning(std::string("audio: no sound device (") + Mix_GetError() + "); the game carries on silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Cleared so the destructor does not shut the subsystem down a second time.
        m_audioSubsystem = false;
        return false;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may differ from what was asked for, and clips must be converted to what it really
    // plays.
    Mix_QuerySpec(&rate, &format, &channels);
    m_device = DeviceFormat{format != 0 ? format : static_cast<Uint16>(MIX_DEFAULT_FORMAT), std::max(1, channels),
                            rate > 0 ? rate : m_config.frequency};
    Mix_AllocateChannels(m_config.channels);
    // These are the lowest channels, the same range pickChannel() uses for music.
    Mix_ReserveChannels(m_config.musicChannels);
    m_channels.resize(static_cast<size_t>(m_config.channels));
    log::info("audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " device, " +
              std::to_string(m_device.rate) + " Hz, " + std::to_string(m_config.channels) + " channels");
    // The game may have been paused before this device was opened.
    if (AudioListener::isPaused()) applyGlobalPause(true);
    return true;
}

void AudioSystem::onRender() {
    // Unscaled time lets glides finish while the game is paused, and this runs even without a
    // device.
    m_mixer.update(Time::unscaledDeltaTime());
    if (!m_open) return;
    forgetLongUnheardClips(Time::unscaledDeltaTime());
    for (int ch = 0; ch < channelCount(); ++ch) {
        Channel& c = m_channels[static_cast<size_t>(ch)];
        if (!c.owner) continue;
        // SDL_mixer counts a paused channel as playing, so a pause is not mistaken for the end.
        if (Mix_Playing(ch) == 0) {
            if (c.loopAfterPartial && c.full) {
                // The clip was started mid-way; from here on it loops whole.
                c.partial.reset();
                c.loopAfterPartial = false;
                Mix_PlayChannel(ch, c.full, -1);
                applyPan(ch, c.owner->pan());
                // Starting the channel again clears its pause, so either kind of pause has to be
                // applied anew.
                if (AudioListener::isPaused() || c.owner->isPaused()) pauseChannel(ch);
            } else {
                AudioSource* owner = c.owner;
                // release() clears the owner, which is why it was copied first.
                release(ch);
                owner->voiceEnded();
                continue;
            }
        }
        refreshVolume(ch);
    }
}

// Frees the device copy of long clips that no channel has used for kForgetAfterSeconds; shorter
// clips keep theirs. Failed entries have no chunk and stay, so they are still not retried.
void AudioSystem::forgetLongUnheardClips(float realSeconds) {
    const auto longFrames = static_cast<std::size_t>(kLongClipSeconds * static_cast<float>(AudioClip::kSampleRate));
    for (auto it = m_chunks.begin(); it != m_chunks.end();) {
        Prepared& p = it->second;
        if (!p.chunk || p.clip->frames() < longFrames) {
            ++it;
            continue;
        }
        // Paused voices and those playing a partial chunk count as well, because c.full is set for
        // as long as a voice owns its channel.
        const bool sounding = std::any_of(m_channels.begin(), m_channels.end(),
                                          [&](const Channel& c) { return c.full == p.chunk.get(); });
        p.unheardSeconds = sounding ? 0.0f : p.unheardSeconds + std::max(0.0f, realSeconds);
        if (p.unheardSeconds < kForgetAfterSeconds) {
            ++it;
            continue;
        }
        // The erase destroys the entry p refers to, so the clip is held separately for the call
        // after it.
        const ClipPtr clip = p.clip;
        it = m_chunks.erase(it);
        AudioClips::renderAgain(clip); // ready again before it is next played
    }
}

void AudioSystem::stopAll() {
    for (int ch = 0; ch < channelCount(); ++ch) {
        if (AudioSource* owner = m_channels[static_cast<size_t>(ch)].owner) {
            release(ch);
            owner->voiceEnded();
        }
    }
}

// The key is a bare address. The entry holds the clip as well, so the address cannot pass to
// another clip while the entry exists. A clip not rendered yet is rendered here, on the calling
// thread.
Mix_Chunk* AudioSystem::chunkFor(const ClipPtr& clip) {
    if (const auto it = m_chunks.find(clip.get()); it != m_chunks.end()) return it->second.chunk.get();
    std::string error;
    Prepared prepared{clip, m_device.convert(clip->samples(), clip->channels(), clip->sampleRate(), error), 0.0f, nullptr};
    if (error.empty() && prepared.bytes.empty()) {
        error = "it holds no sound";
    } else if (error.empty()) {
        // The chunk points into prepared.bytes without copying, so both are kept in the same
        // entry.
        prepared.chunk.reset(Mix_QuickLoad_RAW(prepared.bytes.data(), static_cast<Uint32>(prepared.bytes.size())));
        if (!prepared.chunk) error = Mix_GetError();
    }
    if (prepared.chunk) {
        clip->releaseSamples(); // the device's copy is the one that plays from now on
    } else {
        log::error("audio: cannot prepare clip \"" + clip->name() + "\": " + error);
    }
    // Read before the move below empties prepared.
    Mix_Chunk* raw = prepared.chunk.get();
    m_chunks.emplace(clip.get(), std::move(prepared)); // a failure is not retried
    return raw;
}

// With 32 channels and 4 for music, music searches 0 to 3 and effects 4 to 31, so neither can push
// out the other. With no music channels, music gets -1.
int AudioSystem::pickChannel(bool music) {
    const int first = music ? 0 : m_config.musicChannels;
    const int last = music ? m_config.musicChannels : channelCount();
    if (first >= last) return -1;
    int oldest = first;
    for (int ch = first; ch < last; ++ch) {
        const Channel& c = m_channels[static_cast<size_t>(ch)];
        if (!c.owner && Mix_Playing(ch) == 0) return ch;
        // Serials grow with each start, so the lowest belongs to the voice that started first.
        if (c.serial < m_channels[static_cast<size_t>(oldest)].serial) oldest = ch;
    }
    // Every channel is busy: the sound that started first gives way.
    if (AudioSource* owner = m_channels[static_cast<size_t>(oldest)].owner) {
        // The channel is freed before the source hears of it, and the source then counts as
        // stopped.
        release(oldest);
        owner->voiceEnded();
    } else {
        Mix_HaltChannel(oldest);
    }
    return oldest;
}

int AudioSystem::startVoice(AudioSource& source, const ClipPtr& clip, double offset, bool loop) {
    if (!m_open || !clip) return -1;
    Mix_Chunk* full = chunkFor(clip);
    if (!full) return -1;
    const int ch = pickChannel(source.music());
    if (ch < 0) return -1;

    Channel& c = m_channels[static_cast<size_t>(ch)];
    c.owner = &source;
    c.serial = m_nextSerial++;
    c.full = full;
    c.partial.reset();
    c.loopAfterPartial = false;

    Mix_Volume(ch, levelFor(source));
    const auto frame = static_cast<Uint32>(m_device.bytesPerFrame());
    // Rounding to whole frames before multiplying keeps left and right in step: 0.5 seconds at
    // 48000 Hz with 4-byte frames skips 24000 * 4 = 96000 bytes.
    const auto skip = static_cast<Uint32>(std::llround(offset * m_device.rate)) * frame;
    if (skip > 0 && skip < full->alen) {
        // Mix_QuickLoad_RAW borrows the bytes: the full chunk stays alive in m_chunks.
        c.partial.reset(Mix_QuickLoad_RAW(full->abuf + skip, full->alen - skip));
        c.loopAfterPartial = loop;
    }
    Mix_Chunk* chunk = c.partial ? c.partial.get() : full;
    // A partial chunk plays once even for a loop, since repeating it would repeat only the tail;
    // onRender() follows it with the whole clip.
    if (Mix_PlayChannel(ch, chunk, loop && !c.partial ? -1 : 0) < 0) {
        log::warning("audio: cannot play \"" + clip->name() + "\": " + Mix_GetError());
        release(ch);
        return -1;
    }
    // SDL_mixer drops a channel's effects whenever it stops, so panning goes on after the start.
    applyPan(ch, source.pan());
    if (AudioListener::isPaused()) pauseChannel(ch);
    return ch;
}

// A source's number alone is not enough: the channel may have gone to another source since.
bool AudioSystem::owns(int channel, const AudioSource& source) const {
    return channel >= 0 && channel < channelCount() && m_channels[static_cast<size_t>(channel)].owner == &source;
}

// Frees the channel without telling its owner; callers that take it from a source follow with
// voiceEnded().
void AudioSystem::release(int channel) {
    Channel& c = m_channels[static_cast<size_t>(channel)];
    Mix_HaltChannel(channel);
    c.owner = nullptr;
    c.partial.reset();
    c.loopAfterPartial = false;
    c.full = nullptr;
}

void AudioSystem::stopVoice(int channel, const AudioSource& source) {
    if (owns(channel, source)) release(channel);
}

void AudioSystem::pauseVoice(int channel, const AudioSource& source) {
    if (owns(channel, source)) pauseChannel(channel);
}

void AudioSystem::resumeVoice(int channel, const AudioSource& source) {
    // During a global pause the channel stays silent. Its source is no longer marked paused, so
    // the end of the global pause resumes it.
    if (owns(channel, source) && !AudioListener::isPaused()) Mix_Resume(channel);
}

bool AudioSystem::voiceSounding(int channel, const AudioSource& source) const {
    if (!owns(channel, source)) return false;
    const Channel& c = m_channels[static_cast<size_t>(channel)];
    // Between the end of the tail and the next onRender() the channel is idle, but a looping voice
    // is not over.
    return Mix_Playing(channel) != 0 || c.loopAfterPartial;
}

// SDL_mixer 2.6.2 marks a channel paused with the tick count and reads 0 as "not paused",
// so a pause in the very first millisecond after SDL started would be lost.
void AudioSystem::pauseChannel(int channel) const {
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(channel);
}

int AudioSystem::levelFor(const AudioSource& source) const {
    const float level = source.volume() * m_mixer.effectiveVolume(source.mixerGroup()) * AudioListener::volume();
    // A source at 0.5 in a group at 0.8 under full overall volume gives 0.4 * 128 = 51.2, so 51.
    return static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void AudioSystem::refreshVolume(int channel) {
    if (!m_open || channel < 0 || channel >= channelCount()) return;
    Channel& c = m_channels[static_cast<size_t>(channel)];
    if (!c.owner) return;
    Mix_Volume(channel, levelFor(*c.owner));
    // c.pan holds the value last applied, so the panning effect is not set again every frame.
    if (c.owner->pan() != c.pan) applyPan(channel, c.owner->pan());
}

// Balanced panning: the middle keeps both sides at full level (and needs no effect on the
// channel), a side fades out as the sound moves away from it.
void AudioSystem::applyPan(int channel, float pan) {
    Channel& c = m_channels[static_cast<size_t>(channel)];
    c.pan = pan;
    // At pan 0.5 the left side gets 0.5 * 255, rounded to 128, and the right is clamped from 1.5
    // to the full 255.
    const auto side = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    Mix_SetPanning(channel, side(1.0f - pan), side(1.0f + pan));
}

void AudioSystem::refreshVolumes() {
    for (int ch = 0; ch < channelCount(); ++ch) refreshVolume(ch);
}

void AudioSystem::applyGlobalPause(bool paused) {
    if (!m_open) return;
    if (paused) {
        // Channel -1 stands for all of them. Voices started during the pause are paused by
        // startVoice().
        pauseChannel(-1);
        Mix_PauseMusic();
        return;
    }
    Mix_Resume(-1);
    Mix_ResumeMusic();
    // Sources paused on their own stay paused.
    for (int ch = 0; ch < channelCount(); ++ch) {
        const AudioSource* owner = m_channels[static_cast<size_t>(ch)].owner;
        if (owner && owner->isPaused()) pauseChannel(ch);
    }
}

} // namespace engine::audio
