/*
 * Tracks what one source is playing, with or without a mixer channel behind it. State, offset and
 * the listener's clock give the position; m_channel, when not -1, names the AudioSystem channel
 * that makes the sound. play() resolves the clip and starts a voice, while later changes are
 * passed to that channel. The system calls voiceEnded() when it takes the channel back; without a
 * channel, the end is found by comparing position with clip length.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

BB_REGISTER_COMPONENT(AudioSource)

// The system's channel table must never point at a source that is gone.
AudioSource::~AudioSource() {
    if (AudioSystem* system = AudioSystem::current(); system && m_channel >= 0) system->stopVoice(m_channel, *this);
}

void AudioSource::describe(FieldVisitor& f) {
    f.field("clip", m_clipName);
    f.field("volume", m_volume);
    f.field("pan", m_pan);
    f.field("loop", m_loop);
    f.field("group", m_group);
    f.field("music", m_music);
    f.field("playOnAwake", m_playOnAwake);
    // The visitor may have written the fields directly, past the setters, so their ranges are
    // restored here.
    m_volume = std::isfinite(m_volume) ? std::clamp(m_volume, 0.0f, 1.0f) : 1.0f;
    m_pan = std::isfinite(m_pan) ? std::clamp(m_pan, -1.0f, 1.0f) : 0.0f;
}

void AudioSource::start() {
    if (m_playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

const ClipPtr& AudioSource::clip() {
    // describe() can change the name alone; the mismatch with the held clip is what triggers a new
    // lookup.
    if (!m_clipName.empty() && (!m_clip || m_clip->name() != m_clipName)) m_clip = AudioClips::get(m_clipName);
    if (m_clipName.empty()) m_clip.reset();
    return m_clip;
}

// A new clip ends whatever the source was playing.
void AudioSource::setClip(ClipPtr clip) {
    // Setting the clip already held leaves its playback running.
    if (clip != m_clip && m_state != State::Stopped) stop();
    m_clip = std::move(clip);
    m_clipName = m_clip ? m_clip->name() : std::string();
    m_warnedNoClip = false;
}

void AudioSource::setClip(std::string_view name) {
    if (name == m_clipName) return;
    if (m_state != State::Stopped) stop();
    m_clipName = std::string(name);
    m_clip.reset();
    m_warnedNoClip = false;
}

void AudioSource::setVolume(float volume) {
    // A volume that is not finite keeps the old one, while setPan() falls back to the middle.
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : m_volume;
    if (AudioSystem* system = AudioSystem::current(); system && m_channel >= 0) system->refreshVolume(m_channel);
}

void AudioSource::setPan(float pan) {
    m_pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    if (AudioSystem* system = AudioSystem::current(); system && m_channel >= 0) system->refreshVolume(m_channel);
}

void AudioSource::setLoop(bool loop) { m_loop = loop; }

void AudioSource::setMixerGroup(std::string group) {
    m_group = std::move(group);
    if (AudioSystem* system = AudioSystem::current(); system && m_channel >= 0) system->refreshVolume(m_channel);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return; // an inactive object makes no sound
    if (!clip()) {
        if (!m_warnedNoClip) {
            log::warning("audio: " + gameObject().name() + " plays with no clip" +
                         (m_clipName.empty() ? std::string() : " (\"" + m_clipName + "\" missing)"));
            m_warnedNoClip = true;
        }
        return;
    }
    const double offset = m_startOffset;
    m_startOffset = 0.0;
    // Position and end are worked out from this copy, so setLoop() during playback cannot disturb
    // them.
    m_loopPlaying = m_loop;
    startVoice(offset);
    // The source counts as playing even when no channel was given.
    m_state = State::Playing;
}

void AudioSource::startVoice(double offset) {
    AudioSystem* system = AudioSystem::current();
    // The old channel is given up first, so the source never owns two entries in the channel
    // table.
    if (system && m_channel >= 0) system->stopVoice(m_channel, *this);
    m_channel = -1;
    m_offset = std::clamp(offset, 0.0, static_cast<double>(m_clip->length()));
    // Position is m_offset plus the clock time since this moment, so the two are always set
    // together.
    m_resumedAt = AudioListener::clock();
    if (system) m_channel = system->startVoice(*this, m_clip, m_offset, m_loopPlaying);
}

void AudioSource::pause() {
    if (m_state != State::Playing) return;
    // Without a channel nobody reports the end, so the state can still say Playing after the clip
    // is over.
    if (!isPlaying()) { // already at its end
        stop();
        return;
    }
    // This must precede the state change: position() adds the time since the last start only while
    // Playing.
    m_offset = position();
    m_state = State::Paused;
    if (AudioSystem* system = AudioSystem::current(); system && m_channel >= 0) system->pauseVoice(m_channel, *this);
}

void AudioSource::unpause() {
    if (m_state != State::Paused) return;
    m_state = State::Playing;
    // A new starting moment leaves the pause out: paused at 2 seconds and resumed at clock 30, the
    // position at clock 31 is 3.
    m_resumedAt = AudioListener::clock();
    if (AudioSystem* system = AudioSystem::current(); system && m_channel >= 0) system->resumeVoice(m_channel, *this);
}

void AudioSource::stop() {
    if (AudioSystem* system = AudioSystem::current(); system && m_channel >= 0) system->stopVoice(m_channel, *this);
    m_channel = -1;
    m_state = State::Stopped;
    m_offset = 0.0;
}

// Does not call the system as stop() does, because the system has already freed or halted the
// channel.
void AudioSource::voiceEnded() {
    m_channel = -1;
    m_state = State::Stopped;
    m_offset = 0.0;
}

bool AudioSource::isPlaying() const {
    if (m_state != State::Playing || !m_clip) return false;
    // With a channel the mixer decides when the sound is over, not the clock.
    if (m_channel >= 0) {
        const AudioSystem* system = AudioSystem::current();
        return system && system->voiceSounding(m_channel, *this);
    }
    // No channel: no device (or none was free). The clip plays in our heads.
    return m_loopPlaying || position() < static_cast<double>(m_clip->length());
}

double AudioSource::position() const {
    if (m_state == State::Stopped || !m_clip) return 0.0;
    double p = m_offset;
    if (m_state == State::Playing) p += std::max(0.0, AudioListener::clock() - m_resumedAt);
    const double length = m_clip->length();
    if (length <= 0.0) return 0.0;
    // After 3.5 seconds of a 1.5 second clip, a loop stands at 0.5 and a single play at 1.5.
    return m_loopPlaying ? std::fmod(p, length) : std::min(p, length);
}

float AudioSource::time() const { return static_cast<float>(position()); }

void AudioSource::setTime(float seconds) {
    const double t = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    if (m_state == State::Stopped || !m_clip) {
        m_startOffset = t;
        return;
    }
    const bool wasPaused = m_state == State::Paused;
    startVoice(t);
    // startVoice() leaves the new channel sounding, so a source that was paused has to pause it
    // again; its state was Paused all along.
    if (wasPaused) {
        m_offset = std::clamp(t, 0.0, static_cast<double>(m_clip->length()));
        if (AudioSystem* system = AudioSystem::current(); system && m_channel >= 0) system->pauseVoice(m_channel, *this);
    }
}

} // namespace engine::audio
