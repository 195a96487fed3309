/*
 * Turns 16-bit PCM into the device's format with SDL's converter. The conversion is set up once,
 * then run over a work buffer, and each result is appended to the output. Equal rates let the clip
 * go through in blocks; a change of rate sends it through as one piece.
 */
#include "engine/audio/DeviceFormat.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine::audio {
namespace {

constexpr std::size_t kBlockFrames = 16384;

} // namespace

int DeviceFormat::bytesPerFrame() const {
    return std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * std::max(1, channels));
}

std::vector<std::uint8_t> DeviceFormat::convert(const std::vector<std::int16_t>& pcm, int pcmChannels, int pcmRate,
                                                std::string& error) const {
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcmChannels), pcmRate, format,
                          static_cast<Uint8>(channels), rate) < 0) {
        error = SDL_GetError();
        return {};
    }
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(std::max(1, pcmChannels));
    const std::size_t length = pcm.size() * sizeof(std::int16_t);
    const auto* from = reinterpret_cast<const std::uint8_t*>(pcm.data());
    if (!cvt.needed) {
        return {from, from + length};
    }
    // Sample by sample conversions give the same in any blocks; a resampler is run over the whole.
    const std::size_t block = pcmRate == rate ? kBlockFrames * frameBytes : std::max<std::size_t>(length, 1);
    const auto outFrameBytes = static_cast<std::size_t>(bytesPerFrame());
    std::vector<std::uint8_t> out;
    if (pcmRate == rate) {
        out.reserve(length / frameBytes * outFrameBytes);
    }
    // SDL converts in place, so the buffer needs room for len_mult times the input: a stereo block
    // of 16384 * 4 = 65536 bytes with a len_mult of 2 takes 131072.
    std::vector<std::uint8_t> work(std::min(block, length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    for (std::size_t at = 0; at < length; at += block) {
        const std::size_t part = std::min(block, length - at);
        std::memcpy(work.data(), from + at, part);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(part);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return {};
        }
        // Only the first len_cvt bytes are output; the rest of the buffer is scratch space.
        out.insert(out.end(), work.begin(), work.begin() + cvt.len_cvt);
    }
    return out;
}

} // namespace engine::audio
