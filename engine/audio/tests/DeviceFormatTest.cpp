// Clips in the device's format come out exactly as SDL's converter makes them in one go (what the
// mixer's WAV loader does), whether they are converted in blocks or, across a change of rate, whole.
#include "engine/audio/DeviceFormat.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using engine::audio::DeviceFormat;

namespace {

// SDL's converter over the whole clip at once.
std::vector<std::uint8_t> inOneGo(const std::vector<std::int16_t>& pcm, int channels, int rate, const DeviceFormat& to) {
    SDL_AudioCVT cvt{};
    EXPECT_GE(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), rate, to.format,
                                static_cast<Uint8>(to.channels), to.rate),
              0);
    const std::size_t length = pcm.size() * sizeof(std::int16_t);
    std::vector<std::uint8_t> work(length * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), pcm.data(), length);
    if (!cvt.needed) {
        work.resize(length);
        return work;
    }
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    EXPECT_EQ(SDL_ConvertAudio(&cvt), 0);
    work.resize(static_cast<std::size_t>(cvt.len_cvt));
    return work;
}

} // namespace

TEST(DeviceFormat, BlocksGiveWhatOneGoGives) {
    // Long enough for several blocks, with a ragged end; loud and quiet samples both.
    std::vector<std::int16_t> mono(100003);
    std::uint32_t seed = 7;
    for (auto& s : mono) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<std::int16_t>(seed >> 16);
    }
    const std::vector<std::int16_t> stereo(mono.begin(), mono.begin() + 60000);
    struct Case {
        const std::vector<std::int16_t>* pcm;
        int channels;
        DeviceFormat to;
    };
    const Case cases[] = {
        {&mono, 1, {AUDIO_S16SYS, 2, 44100}},  // the usual device
        {&mono, 1, {AUDIO_F32SYS, 2, 44100}},  // a float device
        {&mono, 1, {AUDIO_S16SYS, 2, 48000}},  // another rate: converted whole
        {&mono, 1, {AUDIO_S16SYS, 1, 44100}},  // nothing to convert
        {&stereo, 2, {AUDIO_U8, 1, 44100}},    // fewer channels, fewer bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.format << " " << c.to.channels << " " << c.to.rate);
        std::string error;
        const auto converted = c.to.convert(*c.pcm, c.channels, 44100, error);
        EXPECT_TRUE(error.empty()) << error;
        const auto expected = inOneGo(*c.pcm, c.channels, 44100, c.to);
        ASSERT_EQ(converted.size(), expected.size());
        EXPECT_TRUE(converted == expected);
        EXPECT_EQ(converted.capacity(), converted.size()) << "the kept copy has room to spare";
    }
    std::string error;
    const DeviceFormat unknown{0, 2, 44100};
    EXPECT_TRUE(unknown.convert(mono, 1, 44100, error).empty());
    EXPECT_FALSE(error.empty());
}
