/*
 * Holds a sound as 16-bit mono or stereo samples, decoded from a WAV or OGG file, converted from
 * floats, or produced on demand by a render function. For rendered clips the samples come and go:
 * samples() renders them when they are absent, releaseSamples() frees them, and prepare() renders
 * ahead of use. A mutex guards that cycle, and an atomic flag lets readers skip the lock once the
 * samples are there.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine::audio {
namespace {

// Low byte first whatever the host's byte order, as RIFF files need.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Keeps at most two channels (front left and right) of interleaved samples.
std::vector<int16_t> toAtMostStereo(const int16_t* data, std::size_t frames, int channels) {
    const int kept = std::min(channels, 2);
    std::vector<int16_t> out(frames * static_cast<std::size_t>(kept));
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < kept; ++c) {
            // In a six-channel file, frame 2 starts at input sample 12 and goes to output samples
            // 4 and 5.
            out[f * static_cast<std::size_t>(kept) + static_cast<std::size_t>(c)] =
                data[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        }
    }
    return out;
}

std::shared_ptr<const AudioClip> loadOgg(const std::filesystem::path& file, std::string name) {
    int channels = 0;
    int rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_filename(file.string().c_str(), &channels, &rate, &decoded);
    // Takes ownership before the checks, so the early return frees the buffer too; stb_vorbis
    // allocates it with malloc.
    std::unique_ptr<short, decltype(&std::free)> owner(decoded, &std::free);
    if (frames < 0 || channels <= 0 || rate <= 0 || decoded == nullptr) {
        log::error("audio: cannot decode OGG file " + file.string());
        return nullptr;
    }
    auto samples = toAtMostStereo(decoded, static_cast<std::size_t>(frames), channels);
    return std::make_shared<AudioClip>(std::move(name), rate, std::min(channels, 2), std::move(samples));
}

std::shared_ptr<const AudioClip> loadWav(const std::filesystem::path& file, std::string name) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length) == nullptr) {
        log::error("audio: cannot read WAV file " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owner(buffer, &SDL_FreeWAV);
    const int channels = std::clamp<int>(spec.channels, 1, 2);
    SDL_AudioCVT cvt{};
    // Only the format and channel count change. The file's own rate is given for both sides, so
    // nothing is resampled.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), spec.freq) < 0) {
        log::error("audio: unsupported WAV format in " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size; 1000
    // bytes of 8-bit mono need at least 2000.
    std::vector<uint8_t> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buffer, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        log::error("audio: cannot convert WAV file " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    std::vector<int16_t> samples(static_cast<std::size_t>(bytes) / sizeof(int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    return std::make_shared<AudioClip>(std::move(name), spec.freq, channels, std::move(samples));
}

} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : m_name(std::move(name)), m_sampleRate(std::max(1, sampleRate)), m_channels(std::clamp(channels, 1, 2)),
      m_samples(std::move(samples)) {
    // Seven stereo samples make 3 frames, and the odd seventh is dropped.
    m_frames = m_samples.size() / static_cast<std::size_t>(m_channels);
    m_samples.resize(m_frames * static_cast<std::size_t>(m_channels)); // whole frames only
}

// Records the promised length without rendering anything. A clip given a null function counts as
// already rendered.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, Render render)
    : m_name(std::move(name)), m_sampleRate(std::max(1, sampleRate)), m_channels(std::clamp(channels, 1, 2)),
      m_frames(frames), m_render(std::move(render)), m_rendered(m_render == nullptr) {}

const std::vector<int16_t>& AudioClip::samples() const {
    // The acquire load pairs with the release store in renderLocked(), so a thread that sees true
    // also sees the filled vector.
    if (!m_rendered.load(std::memory_order_acquire)) {
        const std::lock_guard lock(m_renderMutex);
        renderLocked();
    }
    return m_samples;
}

void AudioClip::prepare() const {
    if (m_rendered.load(std::memory_order_acquire)) return;
    const std::lock_guard lock(m_renderMutex);
    // The first render happens unasked; after a release, only if wantSamplesBack() was called.
    if (!m_everRendered || m_wantedBack) renderLocked();
}

void AudioClip::wantSamplesBack() const {
    const std::lock_guard lock(m_renderMutex);
    m_wantedBack = true;
}

void AudioClip::renderLocked() const {
    // The caller holds m_renderMutex. Another thread may have rendered while this one waited for
    // it, hence the second look at the flag.
    if (m_rendered.load(std::memory_order_relaxed) || !m_render) return;
    m_samples = m_render();
    // Whatever the renderer gave, the clip keeps the length it promised.
    m_samples.resize(m_frames * static_cast<std::size_t>(m_channels));
    m_everRendered = true;
    m_wantedBack = false;
    m_rendered.store(true, std::memory_order_release);
}

std::size_t AudioClip::releaseSamples() const {
    // Samples that have no render function could not be made again, so they are kept.
    if (!m_render) return 0;
    const std::lock_guard lock(m_renderMutex);
    if (!m_rendered.load(std::memory_order_relaxed)) return 0;
    // A request made while the samples were still present would otherwise have the next prepare()
    // bring them straight back.
    m_wantedBack = false;
    const std::size_t bytes = m_samples.capacity() * sizeof(int16_t);
    // Cleared before the vector is emptied, so readers arriving now take the lock and render
    // again.
    m_rendered.store(false, std::memory_order_release);
    // Swapping with a temporary gives the memory back, where clear() would keep the capacity.
    std::vector<int16_t>().swap(m_samples);
    return bytes;
}

bool AudioClip::rendered() const { return m_rendered; }

std::vector<int16_t> AudioClip::toPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // std::clamp would let NaN through, so non-finite input becomes silence first. Full scale
        // maps to 32767 and -32767.
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        return static_cast<int16_t>(std::lround(clamped * 32767.0f));
    });
    return pcm;
}

std::shared_ptr<const AudioClip> AudioClip::fromMono(std::string name, const std::vector<float>& samples,
                                                     int sampleRate) {
    return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, toPcm16(samples));
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& file, std::string name) {
    std::string ext = file.extension().string();
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".ogg") return loadOgg(file, std::move(name));
    if (ext == ".wav") return loadWav(file, std::move(name));
    log::error("audio: " + file.string() + " is neither a WAV nor an OGG file");
    return nullptr;
}

std::vector<uint8_t> AudioClip::wavBytes() const {
    const std::vector<int16_t>& pcm = samples();
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * sizeof(int16_t));
    const auto blockAlign = static_cast<uint32_t>(m_channels * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 100 stereo frames are 400 data bytes, 436
    // here and 444 in all.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<uint32_t>(m_channels));
    put32(out, static_cast<uint32_t>(m_sampleRate));
    put32(out, static_cast<uint32_t>(m_sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : pcm) put16(out, static_cast<uint16_t>(s));
    return out;
}

} // namespace engine::audio
