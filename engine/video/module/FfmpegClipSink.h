#pragma once
// A clip written with FFmpeg's libavcodec and libavformat (H.264 in MP4, MPEG-4 Part 2 where the
// library has no H.264 encoder) on a worker thread of its own. The file is written as
// "<name>.part" and renamed once complete; a failed clip leaves nothing behind.
#include "engine/video/ClipSink.h"

#include <memory>

namespace engine::video {

class FfmpegClipSink final : public ClipSink {
public:
    explicit FfmpegClipSink(const ClipWriter::Settings& settings);
    // Waits for the worker: a clip not finished yet is abandoned and its file removed.
    ~FfmpegClipSink() override;

    bool add(Image picture) override;
    void finish() override;
    int queued() const override;
    bool finished() const override;
    bool succeeded() const override;
    std::string error() const override;
    int framesWritten() const override;
    double encodeSeconds() const override;
    std::string encoderName() const override;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace engine::video
