#pragma once
// A sound held in memory as 16-bit PCM: rendered by the synthesiser or read from a WAV or OGG
// file. Clips are shared and never change once made. A synthesised clip may be made deferred: its
// length is known at once, its samples are rendered the first time someone asks for them (from
// any thread), so a run that never plays it never pays for it. Once the sound device holds its own
// copy, a deferred clip may let its samples go: they render again, the same, if asked for.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::audio {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100; // what the synthesiser renders

    using Render = std::function<std::vector<int16_t>()>;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    // Deferred: `render` gives the interleaved samples of exactly `frames` frames when first needed.
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, Render render);

    // Converts -1..1 floats (mono) to a clip; values beyond the range are clamped.
    static std::shared_ptr<const AudioClip> fromMono(std::string name, const std::vector<float>& samples,
                                                     int sampleRate = kSampleRate);
    // -1..1 floats as 16-bit samples, clamped.
    static std::vector<int16_t> toPcm16(const std::vector<float>& samples);
    // Reads a .wav or .ogg file; nullptr and a log line if it cannot be read.
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& file, std::string name);

    const std::string& name() const { return m_name; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    // Interleaved samples, channels() per frame.
    // Renders a deferred clip on first call (and again after releaseSamples).
    const std::vector<int16_t>& samples() const;
    std::size_t frames() const { return m_frames; }
    // False while a deferred clip has not been rendered yet, or since it let its samples go.
    bool rendered() const;
    // Renders a deferred clip unless it was rendered before (the render-ahead workers: a clip that
    // let its samples go is not brought back unless wanted back).
    void prepare() const;
    // The next prepare() renders the samples again, unless they are let go again first.
    void wantSamplesBack() const;
    // A deferred clip drops its samples; the bytes given back (0 for a clip that cannot render
    // again). Whoever calls it must hold no reference from samples().
    std::size_t releaseSamples() const;
    float length() const { return static_cast<float>(frames()) / static_cast<float>(m_sampleRate); }

    // The clip as a complete little-endian WAV file in memory (for the mixer's loader).
    std::vector<uint8_t> wavBytes() const;

private:
    std::string m_name;
    int m_sampleRate;
    int m_channels;
    std::size_t m_frames = 0;
    mutable std::vector<int16_t> m_samples;
    Render m_render; // kept, so a clip that let its samples go can render them again
    mutable std::mutex m_renderMutex;
    mutable std::atomic<bool> m_rendered{true};
    mutable bool m_everRendered = false; // under m_renderMutex
    mutable bool m_wantedBack = false;   // under m_renderMutex

    void renderLocked() const;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine::audio
