/*
 * Turns recorded frames into a video in steps spread over many game frames. start() checks that a
 * clip is possible and sets up the player and the writer, drawSome() feeds pictures to the writer
 * until the last one is in, and poll() picks up the writer's result. m_state carries the clip
 * through Drawing and Encoding to Saved or Failed, so both drawSome() and poll() have to be called
 * regularly for it to finish.
 */
#include "services/ReplayClip.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

#include <cmath>
#include <ctime>
#include <system_error>

std::string ReplayClip::fileName(const std::filesystem::path& _folder, std::chrono::system_clock::time_point _now) {
    const std::time_t now = std::chrono::system_clock::to_time_t(_now);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string("Goal-") + stamp;
    // The first try has no number; the next ones end in "-2", "-3" and so on, for clips made
    // within the same second.
    for (int n = 1;; ++n) {
        const std::string name = base + (n > 1 ? "-" + std::to_string(n) : "") + ".mp4";
        std::error_code ec;
        // A name also counts as taken while a ".part" file with that name exists.
        if (!std::filesystem::exists(_folder / name, ec) && !std::filesystem::exists(_folder / (name + ".part"), ec)) {
            return name;
        }
    }
}

bool ReplayClip::start(const std::vector<ReplayFrame>& _frames, const ReplayCast& _cast,
                       const std::filesystem::path& _file) {
    m_writerMissing = false;
    if (busy()) {
        m_error = "a clip is still being made";
        return false;
    }
    engine::RenderSystem* renderer = engine::RenderSystem::current();
    if (!renderer || !renderer->ready()) {
        m_error = "nothing is drawn here";
        return false;
    }
    if (_frames.empty()) {
        m_error = "no goal to save";
        return false;
    }
    // The encoder is loaded now, on the first clip; without it there is nothing to start.
    if (std::string why; !engine::video::ClipWriter::available(&why)) {
        m_error = why;
        m_writerMissing = true;
        return false;
    }
    m_player.start(_frames, _cast, SECONDS);
    // Both ends of the stretch get a picture: 5 s at 30 per second gives 150 steps and so 151
    // pictures. A length of zero still gives one.
    m_total = std::max(1, static_cast<int>(std::floor(m_player.length() * FPS)) + 1);
    const float aspect = engine::Screen::height() > 0
                             ? static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
                             : 16.0f / 9.0f;
    // Halving, rounding and doubling keeps the width even: a 2560x1080 screen gives 853.3, which
    // becomes 854.
    m_width = static_cast<int>(std::lround(HEIGHT * aspect / 2.0f)) * 2;
    m_file = _file;
    m_error.clear();
    m_drawn = 0;
    m_bytes = 0;
    m_encodeSeconds = 0.0;
    m_drawSeconds = 0.0;
    m_drawFrames = 0;
    m_writer = std::make_unique<engine::video::ClipWriter>(
        engine::video::ClipWriter::Settings{.path = m_file.string(), .width = m_width, .height = HEIGHT, .fps = FPS});
    m_state = State::Drawing;
    return true;
}

void ReplayClip::drawSome() {
    if (m_state != State::Drawing) {
        return;
    }
    engine::RenderSystem* renderer = engine::RenderSystem::current();
    if (!renderer || !renderer->ready()) {
        m_error = "the renderer went away";
        m_writer.reset();
        m_state = State::Failed;
        return;
    }
    const auto from = std::chrono::steady_clock::now();
    ++m_drawFrames;
    const auto spent = [&from] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count(); };
    // The i == 0 test lets one picture through even when the time budget is used up, but a full
    // queue stops the loop before any is drawn.
    for (int i = 0; m_drawn < m_total && m_writer->queued() < MAX_WAITING && (i == 0 || spent() < DRAW_BUDGET_SECONDS);
         ++i) {
        // The first picture shows the starting position, so the player moves only before the later
        // ones.
        if (m_drawn > 0) {
            m_player.advance(1.0f / FPS);
        }
        m_player.show(m_player.current());
        engine::Image picture = renderer->renderSceneToImage(m_width, HEIGHT);
        m_player.putBack();
        if (!m_writer->add(std::move(picture))) {
            break; // the writer failed; poll() reports why
        }
        ++m_drawn;
    }
    m_drawSeconds += spent();
    // A writer that stopped early also moves on to Encoding, because that is the state in which
    // poll() looks at its result.
    if (m_drawn >= m_total || m_writer->finished()) {
        m_player.stop();
        m_writer->finish();
        m_state = State::Encoding;
    }
}

ReplayClip::State ReplayClip::poll() {
    if (m_state == State::Encoding && m_writer && m_writer->finished()) {
        // Everything needed from the writer is read before it is released below.
        m_encodeSeconds = m_writer->encodeSeconds();
        if (m_writer->succeeded()) {
            std::error_code ec;
            m_bytes = std::filesystem::file_size(m_file, ec);
            m_state = State::Saved;
        } else {
            m_error = m_writer->error();
            m_state = State::Failed;
        }
        m_writer.reset();
    }
    if (m_state == State::Saved || m_state == State::Failed) {
        const State reported = m_state;
        m_state = State::Idle;
        return reported;
    }
    return m_state;
}
