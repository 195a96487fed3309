// The video module's one exported function, looked up by the game when the first clip is saved.
#include "engine/video/ClipSink.h"
#include "engine/video/module/FfmpegClipSink.h"
#include "engine/video/module/FfmpegProbe.h"

namespace engine::video {
namespace {

class FfmpegBackend final : public VideoBackend {
public:
    std::unique_ptr<ClipSink> open(const ClipWriter::Settings& settings) override {
        return std::make_unique<FfmpegClipSink>(settings);
    }
    ClipInfo probe(const std::string& path, int keepPicture, ProbedPicture& picture) override {
        return probeClip(path, keepPicture, picture);
    }
};

} // namespace
} // namespace engine::video

extern "C" __attribute__((visibility("default"))) engine::video::VideoBackend* bumpball_video_backend(int version) {
    static engine::video::FfmpegBackend backend;
    return version == engine::video::VIDEO_MODULE_VERSION ? &backend : nullptr;
}
