#pragma once
// A sound held in memory as 16-bit PCM: rendered by the synthesiser or read from a WAV or OGG
// file. Clips are shared and never change once made.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100; // what the synthesiser renders

    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    // Converts -1..1 floats (mono) to a clip; values beyond the range are clamped.
    static std::shared_ptr<const AudioClip> fromMono(std::string name, const std::vector<float>& samples,
                                                     int sampleRate = kSampleRate);
    // Reads a .wav or .ogg file; nullptr and a log line if it cannot be read.
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& file, std::string name);

    const std::string& name() const { return m_name; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    // Interleaved samples, channels() per frame.
    const std::vector<int16_t>& samples() const { return m_samples; }
    std::size_t frames() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(m_sampleRate); }

    // The clip as a complete little-endian WAV file in memory (for the mixer's loader).
    std::vector<uint8_t> wavBytes() const;

private:
    std::string m_name;
    int m_sampleRate;
    int m_channels;
    std::vector<int16_t> m_samples;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine::audio
