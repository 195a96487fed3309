#pragma once
// What the video module hands the game: clips being written and clips read back. The module is
// a shared object of its own, loaded only when the first clip is saved, so the game starts
// without the codec libraries; this header is all that both sides share.
#include "engine/video/ClipWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::video {

// One clip on its own worker: see ClipWriter for what each call means.
class ClipSink {
public:
    ClipSink() = default;
    virtual ~ClipSink() = default;
    ClipSink(const ClipSink&) = delete;
    ClipSink& operator=(const ClipSink&) = delete;

    virtual bool add(Image picture) = 0;
    virtual void finish() = 0;
    virtual int queued() const = 0;
    virtual bool finished() const = 0;
    virtual bool succeeded() const = 0;
    virtual std::string error() const = 0;
    virtual int framesWritten() const = 0;
    virtual double encodeSeconds() const = 0;
    virtual std::string encoderName() const = 0;
};

// A picture read back, as plain bytes: the module builds no Image of its own.
struct ProbedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class VideoBackend {
public:
    // `settings` come with even sizes and a sane rate already.
    virtual std::unique_ptr<ClipSink> open(const ClipWriter::Settings& settings) = 0;
    // ClipInfo without its picture; the picture asked for lands in `picture`.
    virtual ClipInfo probe(const std::string& path, int keepPicture, ProbedPicture& picture) = 0;

protected:
    VideoBackend() = default;
    ~VideoBackend() = default;
    VideoBackend(const VideoBackend&) = default;
    VideoBackend& operator=(const VideoBackend&) = default;
};

// Raised whenever the classes above change shape; a module built against other ones is refused.
inline constexpr int VIDEO_MODULE_VERSION = 1;
inline constexpr const char* VIDEO_MODULE_ENTRY = "bumpball_video_backend";
inline constexpr const char* VIDEO_MODULE_FILE = "libbumpball_video.so";
// The module's one exported function: its backend, or null for another version.
using VideoModuleEntry = VideoBackend* (*)(int version);

} // namespace engine::video
