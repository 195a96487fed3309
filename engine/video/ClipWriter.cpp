/*
 * Forwards clip calls to a sink opened by the video module and supplies harmless answers when
 * there is none. The constructor brings the settings into range before the backend sees them, then
 * keeps either a sink or a text saying why it has none. Each later call tests the sink first, so
 * callers can use and poll a writer the same way whether or not the module loaded.
 */
#include "engine/video/ClipWriter.h"

#include "engine/video/ClipSink.h"
#include "engine/video/VideoModule.h"

#include <algorithm>

namespace engine::video {
namespace {

// Rounds down to an even number, at least 2: 641 becomes 640, while 1, 0 and negative values
// become 2.
int even(int v) { return std::max(2, v - (v % 2)); }

ClipWriter::Settings tidy(ClipWriter::Settings settings) {
    settings.width = even(settings.width);
    settings.height = even(settings.height);
    settings.fps = std::clamp(settings.fps, 1, 120);
    return settings;
}

} // namespace

ClipWriter::ClipWriter(Settings settings) : ClipWriter(std::move(settings), VideoModule::shared()) {}

ClipWriter::ClipWriter(Settings settings, const VideoModule& module) : m_settings(tidy(std::move(settings))) {
    if (module.backend()) {
        m_sink = module.backend()->open(m_settings);
    }
    // Reached without a backend and also when the backend returned no sink. In the second case the
    // module may have no error text, so a general one keeps error() from being empty.
    if (!m_sink) {
        m_unavailable = module.error().empty() ? "clip writer unavailable" : module.error();
    }
}

ClipWriter::~ClipWriter() = default;

bool ClipWriter::add(Image picture) { return m_sink && m_sink->add(std::move(picture)); }

void ClipWriter::finish() {
    if (m_sink) {
        m_sink->finish();
    }
}

int ClipWriter::queued() const { return m_sink ? m_sink->queued() : 0; }
// Without a sink the clip counts as finished but not succeeded, so a loop polling finished() ends
// instead of waiting forever.
bool ClipWriter::finished() const { return !m_sink || m_sink->finished(); }
bool ClipWriter::succeeded() const { return m_sink && m_sink->succeeded(); }
std::string ClipWriter::error() const { return m_sink ? m_sink->error() : m_unavailable; }
int ClipWriter::framesWritten() const { return m_sink ? m_sink->framesWritten() : 0; }
double ClipWriter::encodeSeconds() const { return m_sink ? m_sink->encodeSeconds() : 0.0; }
std::string ClipWriter::encoderName() const { return m_sink ? m_sink->encoderName() : std::string(); }
const ClipWriter::Settings& ClipWriter::settings() const { return m_settings; }

bool ClipWriter::available(std::string* why) {
    const VideoModule& module = VideoModule::shared();
    if (why) {
        *why = module.error();
    }
    return module.backend() != nullptr;
}

ClipInfo probeClip(const std::string& path, int keepPicture) {
    const VideoModule& module = VideoModule::shared();
    if (!module.backend()) {
        ClipInfo info;
        info.error = module.error();
        return info;
    }
    ProbedPicture picture;
    ClipInfo info = module.backend()->probe(path, keepPicture, picture);
    // No bytes means no picture was kept, and info.picture stays empty.
    if (!picture.rgba.empty()) {
        info.picture = Image(picture.width, picture.height);
        info.picture.pixels() = std::move(picture.rgba);
    }
    return info;
}

} // namespace engine::video
