#pragma once
// The sound device's sample format, and 16-bit clips converted to it the way the mixer's own
// WAV loader converts them (SDL's converter), bit for bit.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

struct DeviceFormat {
    std::uint16_t format = 0; // an SDL audio format (AUDIO_S16SYS ...)
    int channels = 2;
    int rate = 44100;

    // Bytes of one frame (a sample for every channel); at least 1.
    int bytesPerFrame() const;

    // `pcm` (interleaved 16-bit samples of `channels` channels at `rate`) in this format; empty,
    // with `error` set, when SDL cannot convert it. Without a change of rate the clip goes in
    // blocks, so the work buffer stays small (the loader's is several times the whole clip).
    std::vector<std::uint8_t> convert(const std::vector<std::int16_t>& pcm, int channels, int rate,
                                      std::string& error) const;
};

} // namespace engine::audio
