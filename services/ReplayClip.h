#pragma once
// A goal as a short video file: the last seconds of the recording at full speed, drawn a few
// pictures per frame through the renderer's off-screen target (with the replay's camera on
// the ball) and encoded on the clip writer's own thread. The live scene is put back after each
// picture, so the match never sees it.
#include "presentation/ReplayPlayer.h"

#include "engine/video/ClipWriter.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ReplayClip {
public:
    static constexpr float SECONDS = 5.0f;
    static constexpr int FPS = 30;
    static constexpr int HEIGHT = 360;
    // Game-thread time a frame may spend drawing pictures (at least one is drawn), and how many
    // may wait for the encoder at once (memory: about 0.9 MB each).
    static constexpr double DRAW_BUDGET_SECONDS = 0.006;
    static constexpr int MAX_WAITING = 8;

    enum class State { Idle, Drawing, Encoding, Saved, Failed };

    // "Goal-<date>-<time>[-n].mp4" that no file in `_folder` has yet.
    static std::string fileName(const std::filesystem::path& _folder, std::chrono::system_clock::time_point _now);

    // Starts a clip of `_frames` into `_file`; false (with the reason in error()) when nothing
    // can be drawn or a clip is still being made.
    bool start(const std::vector<ReplayFrame>& _frames, const ReplayCast& _cast, const std::filesystem::path& _file);
    // Once a frame on the game thread, before the frame is drawn: draws the next pictures.
    void drawSome();
    // Where the clip stands; Saved and Failed are reported once, then it is Idle again.
    State poll();
    bool busy() const { return m_state == State::Drawing || m_state == State::Encoding; }

    const std::filesystem::path& file() const { return m_file; }
    const std::string& error() const { return m_error; }
    // The last start failed because clips cannot be made on this machine at all.
    bool writerMissing() const { return m_writerMissing; }
    int pictures() const { return m_total; }
    double encodeSeconds() const { return m_encodeSeconds; }
    // Game-thread time spent drawing the pictures, and over how many frames.
    double drawSeconds() const { return m_drawSeconds; }
    int drawFrames() const { return m_drawFrames; }
    std::uintmax_t fileBytes() const { return m_bytes; }

private:
    State m_state = State::Idle;
    ReplayPlayer m_player;
    std::unique_ptr<engine::video::ClipWriter> m_writer;
    std::filesystem::path m_file;
    std::string m_error;
    bool m_writerMissing = false;
    int m_drawn = 0;
    int m_total = 0;
    int m_width = 0;
    double m_encodeSeconds = 0.0;
    double m_drawSeconds = 0.0;
    int m_drawFrames = 0;
    std::uintmax_t m_bytes = 0;
};
