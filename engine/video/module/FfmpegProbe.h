#pragma once
// Reads a clip back with FFmpeg's own demuxer and decoder.
#include "engine/video/ClipSink.h"

namespace engine::video {

ClipInfo probeClip(const std::string& path, int keepPicture, ProbedPicture& picture);

} // namespace engine::video
