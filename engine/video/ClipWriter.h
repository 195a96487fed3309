#pragma once
// Writes pictures into a short video file (H.264 in MP4) on a worker thread of its own. The
// encoding lives in the video module (see VideoModule.h), loaded when the first clip is made, so
// the codec libraries cost nothing to runs that save none. Without the module a clip fails at
// once with "clip writer unavailable: ...". The file appears under its name only once it is
// complete; a failed clip leaves nothing behind.
//
//   ClipWriter clip({.path = "goal.mp4", .width = 640, .height = 360, .fps = 30});
//   clip.add(std::move(picture)); ... clip.finish();   // then poll finished() / succeeded()
#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace engine::video {

class ClipSink;
class VideoModule;

class ClipWriter {
public:
    struct Settings {
        std::string path;
        int width = 640;  // made even, as the encoders want
        int height = 360;
        int fps = 30;
    };

    explicit ClipWriter(Settings settings);
    // With the given module rather than the game's own.
    ClipWriter(Settings settings, const VideoModule& module);
    // Waits for the worker: a clip not finished yet is abandoned and its file removed.
    ~ClipWriter();
    ClipWriter(const ClipWriter&) = delete;
    ClipWriter& operator=(const ClipWriter&) = delete;

    // Queues one picture (RGBA, row 0 on top); a picture of another size is scaled. False once
    // the clip has failed or was finished.
    bool add(Image picture);
    // No more pictures: the worker encodes what is queued and closes the file.
    void finish();

    // Pictures handed over and not encoded yet.
    int queued() const;
    bool finished() const;
    bool succeeded() const;
    std::string error() const;
    int framesWritten() const;
    // Worker time spent encoding and writing, in seconds.
    double encodeSeconds() const;
    // The encoder in use ("libx264", "mpeg4"), empty before the worker opened one.
    std::string encoderName() const;
    const Settings& settings() const;

    // Whether clips can be made here: loads the video module if needed; `why` gets the reason.
    static bool available(std::string* why = nullptr);

private:
    Settings m_settings;
    std::unique_ptr<ClipSink> m_sink; // null when the module is missing
    std::string m_unavailable;
};

// What a video file holds, read back with the library's own demuxer and decoder.
struct ClipInfo {
    bool opened = false;
    int frames = 0;      // pictures decoded
    int packets = 0;     // of the video stream
    double seconds = 0.0;
    int width = 0;
    int height = 0;
    std::string codec;
    std::string error;
    Image picture; // the one asked for, if the clip has it
};
// Reads the whole clip; `keepPicture` >= 0 keeps that picture (counted from 0) as RGBA. Needs
// the video module too; without it `error` says so.
ClipInfo probeClip(const std::string& path, int keepPicture = -1);

} // namespace engine::video
