/*
 * Match events drive a recorder, and the goal it keeps goes either to m_player, which replays it
 * in the scene, or to m_clip, which writes it to disk. beforeRender() samples the live scene or
 * poses it for the replay, and afterRender() puts it back. update() moves the replay on and
 * follows the clip. play() changes the time scale and hides objects, and stopPlaying() undoes
 * that, so handlers that end a replay call it first and set their own button state afterwards.
 */
#include "services/ReplaySharing.h"

#include "services/ReplayButtons.h"
#include "services/VelkorScreenshot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Unattended.h"
#include "engine/input/Input.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiMethods.h"
#include "input/GamepadSeats.h"
#include "input/SeatButtonTap.h"
#include "input/TouchAreas.h"
#include "match/GameController.h"
#include "match/GoalTracker.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

BB_REGISTER_COMPONENT(ReplaySharing)
BB_REGISTER_COMPONENT(ReplayService)
BB_REGISTER_COMPONENT(ReplayUi)
BB_REGISTER_UI_METHOD(ReplaySharing, UI_playReplay)
BB_REGISTER_UI_METHOD(ReplaySharing, UI_playReplayFromPause)
BB_REGISTER_UI_METHOD(ReplaySharing, UI_shareReplay)
BB_REGISTER_UI_METHOD(ReplaySharing, Ui_hide)
BB_REGISTER_UI_METHOD(ReplayUi, UI_toggleValue)

namespace {
// The six match moments the replay hooks follow, listed once for subscribing and leaving.
template <class Apply>
void eachSubscription(ReplaySharing* self, Apply apply) {
    apply(GameController::postRoundGoalTextEndEvent, self, &ReplaySharing::onCelebrationEnd);
    apply(GameController::roundStartedEvent, self, &ReplaySharing::onRoundStart);
    apply(GameController::gamePausedEvent, self, &ReplaySharing::onGamePause);
    apply(GameController::gameResumedEvent, self, &ReplaySharing::onGameResume);
    apply(GameController::postRoundEvent, self, &ReplaySharing::hideUi);
    apply(GameController::gameEndedEvent, self, &ReplaySharing::onGameEnd);
}

void showButtons(ReplayButtons* _buttons, bool _show) {
    if (_buttons) {
        _show ? _buttons->show() : _buttons->hide();
    }
}
} // namespace

// The recorder lives as long as the component, so the handlers use it without a null check.
ReplaySharing::ReplaySharing() : m_recorder(std::make_unique<ReplayRecorder>()) {}
ReplaySharing::~ReplaySharing() = default;

bool ReplaySharing::watched() { return !engine::Unattended::on(); }

void ReplaySharing::awake() {
    engine::log::info("ReplaySharing: goals are kept for replays and clips");
    // Leaving first means that each handler is subscribed once, even if some were already in
    // place.
    listen(false);
    listen(true);
}

void ReplaySharing::onDestroy() {
    // A replay cut short here still gives back the time scale and the hidden objects.
    stopPlaying();
    listen(false);
}

void ReplaySharing::listen(bool _on) {
    // One lambda both adds and removes, so the two directions work from the same list and nothing
    // subscribed is left behind.
    const auto apply = [_on](auto& _event, ReplaySharing* _self, auto _method) {
        _on ? _event.add(_self, _method) : _event.remove(_self, _method);
    };
    eachSubscription(this, apply);
    apply(GoalTracker::goalTriggered, this, &ReplaySharing::onGoal);
    apply(GameController::roundEndedEvent, this, &ReplaySharing::onRoundEnded);
    // Without a running engine there are no render events to join, and the match events are still
    // handled.
    if (engine::Engine* e = engine::Engine::current()) {
        apply(e->beforeRenderEvent, this, &ReplaySharing::beforeRender);
        apply(e->afterRenderEvent, this, &ReplaySharing::afterRender);
    }
}

void ReplaySharing::hideUi() {
    // Clearing the offer as well as the buttons keeps a later stopPlaying() from showing them
    // again and makes play(false) refuse.
    m_offered = false;
    showButtons(buttons.get(), false);
}

void ReplaySharing::ShowUi() { showButtons(buttons.get(), true); }

void ReplaySharing::onRoundStart() {
    // The order matters: stopPlaying() can bring the buttons back while the offer stands, and
    // hideUi() then takes both away.
    stopPlaying();
    hideUi();
    m_roundScored = false;
    if (watched()) {
        m_recorder->beginRound(ReplayCast::gather());
    }
}

void ReplaySharing::onGoal(TeamID /*_team*/) {
    m_roundScored = true;
    m_recorder->goalScored(engine::Time::time());
}

void ReplaySharing::onRoundEnded() { m_recorder->roundEnded(); }

void ReplaySharing::onCelebrationEnd() {
    m_recorder->finishGoal();
    // A ball that left the arena scored nothing worth seeing again.
    if (m_roundScored && m_recorder->hasGoal()) {
        m_offered = true;
        ShowUi();
    }
}

void ReplaySharing::onGamePause() {
    if (!m_fromPause) {
        stopPlaying();
    }
    showPauseButtons(m_recorder->hasGoal());
}

void ReplaySharing::onGameResume() {
    // stopPlaying() may show the pause buttons if the game still counts as paused, so they are
    // hidden after it.
    stopPlaying();
    showPauseButtons(false);
}

void ReplaySharing::onGameEnd() {
    stopPlaying();
    hideUi();
    showPauseButtons(false);
    m_recorder->clear();
}

void ReplaySharing::showPauseButtons(bool _show) { showButtons(pauseButtons.get(), _show); }

void ReplaySharing::UI_playReplay() { play(false); }

void ReplaySharing::UI_playReplayFromPause() { play(true); }

void ReplaySharing::UI_shareReplay() {
    // A second press while a clip is in the making is ignored, and the message on screen stays as
    // it is.
    if (!m_recorder->hasGoal() || m_clip.busy()) {
        return;
    }
    const std::filesystem::path folder = VelkorScreenshot::screenshotsFolder();
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::log::error("goal clip not saved: cannot make " + folder.string() + ": " + ec.message());
        say("THE CLIP COULD NOT BE SAVED");
        return;
    }
    const std::filesystem::path file = folder / ReplayClip::fileName(folder, std::chrono::system_clock::now());
    if (!m_clip.start(m_recorder->lastGoal(), m_recorder->lastGoalCast(), file)) {
        if (m_clip.writerMissing()) {
            // The details (which file, why) are for the log, not the screen.
            engine::log::error("goal clip not saved: " + m_clip.error());
            say("THE CLIP COULD NOT BE SAVED");
        } else {
            engine::log::warning("goal clip not saved: " + m_clip.error());
            say("NO CLIP: " + m_clip.error());
        }
        return;
    }
    say("SAVING THE GOAL...");
}

void ReplaySharing::followClip() {
    // poll() hands out Saved or Failed a single time, so calling this every frame logs and
    // announces each clip once.
    switch (m_clip.poll()) {
    case ReplayClip::State::Saved:
        engine::log::info("goal clip: " + m_clip.file().string() + " (" + std::to_string(m_clip.pictures()) +
                          " pictures, " + std::to_string(m_clip.fileBytes() / 1024) + " KB, encoded in " +
                          std::to_string(static_cast<int>(m_clip.encodeSeconds() * 1000.0)) + " ms, drawn in " +
                          std::to_string(static_cast<int>(m_clip.drawSeconds() * 1000.0)) + " ms over " +
                          std::to_string(m_clip.drawFrames()) + " frames)");
        say("GOAL SAVED TO\n" + shownPath(m_clip.file()));
        break;
    case ReplayClip::State::Failed:
        engine::log::error("goal clip not saved: " + m_clip.error());
        say("THE CLIP COULD NOT BE SAVED");
        break;
    default:
        break;
    }
}

std::string ReplaySharing::shownPath(const std::filesystem::path& _file) {
    // The home folder as people write it.
    const std::string path = _file.string();
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::string h = std::filesystem::path(home).lexically_normal().string();
        // The character after the match must be a slash. With /home/me as home, /home/me/a.mp4
        // becomes ~/a.mp4, while /home/meg/a.mp4 stays whole.
        if (path.size() > h.size() && path.compare(0, h.size(), h) == 0 && path[h.size()] == '/') {
            return "~" + path.substr(h.size());
        }
    }
    return path;
}

void ReplaySharing::say(const std::string& _line) {
    engine::UiLabel* label = toast.get();
    if (!label) {
        return;
    }
    label->setText(_line);
    label->gameObject().setActive(true);
    // Real time is used because a replay sets the time scale to 0, which would keep the message
    // up. A new line restarts the 5 seconds.
    m_toastUntil = engine::Time::realtimeSinceStartup() + TOAST_SECONDS;
}

void ReplaySharing::play(bool _fromPause) {
    // The request has to match the game's state: the pause button works only while paused, the
    // in-match button only while not.
    if (m_player.playing() || !m_recorder->hasGoal() || _fromPause != GameController::paused()) {
        return;
    }
    if (!_fromPause && !m_offered) {
        return; // the in-match button only between the celebration and the next round
    }
    m_fromPause = _fromPause;
    if (!_fromPause) {
        // The match stands still as if paused: no physics step, no game-time wait moves on.
        m_timeScaleBefore = engine::Time::timeScale();
        engine::Time::setTimeScale(0.0f);
    }
    m_player.start(m_recorder->lastGoal(), m_recorder->lastGoalCast());
    m_startFrame = engine::Time::frameCount();
    // Clearing the flags and then calling anySeatPressed() for its side effect alone stores which
    // buttons are down now.
    for (int seat = 0; seat < ReplayFrame::SEATS; ++seat) {
        m_seatHeld[static_cast<std::size_t>(seat)] = false;
    }
    anySeatPressed(); // a button already held when the replay starts does not skip it
    showButtons(buttons.get(), false);
    showPauseButtons(false);
    m_hidden.clear();
    for (auto& o : hideWhilePlaying) {
        // Only objects that are on are switched off and remembered, so one that was already off
        // does not appear when the replay ends.
        if (engine::GameObject* g = o.get(); g && g->activeSelf()) {
            g->setActive(false);
            m_hidden.emplace_back(g);
        }
    }
    engine::GameObject* pause = pauseScreen.get();
    // Remembered separately, because the screen returns only if it was showing and the pause still
    // lasts.
    m_pauseScreenHidden = _fromPause && pause && pause->activeSelf();
    if (m_pauseScreenHidden) {
        pause->setActive(false);
    }
    if (engine::GameObject* b = banner.get()) {
        b->setActive(true);
    }
}

void ReplaySharing::stopPlaying() {
    // Callers need not check first: with no replay running, nothing below is touched.
    if (!m_player.playing()) {
        return;
    }
    m_player.stop();
    if (engine::GameObject* b = banner.get()) {
        b->setActive(false);
    }
    // The saved time scale returns only if this replay changed it and no pause has begun since;
    // during a pause the scale is left alone.
    if (!m_fromPause && !GameController::paused()) {
        engine::Time::setTimeScale(m_timeScaleBefore);
    }
    for (auto& o : m_hidden) {
        if (engine::GameObject* g = o.get()) {
            g->setActive(true);
        }
    }
    m_hidden.clear();
    // Back to the pause screen, unless the pause itself is over.
    if (m_fromPause && GameController::paused()) {
        if (engine::GameObject* pause = pauseScreen.get(); pause && m_pauseScreenHidden) {
            pause->setActive(true);
        }
        showPauseButtons(true);
    }
    m_pauseScreenHidden = false;
    // The offer outlasts a replay, so the goal can be watched again until hideUi() withdraws it.
    if (!m_fromPause && m_offered && !GameController::paused()) {
        ShowUi();
    }
    // Reset last, since the branches above still need to know where the replay was started.
    m_fromPause = false;
}

bool ReplaySharing::anySeatPressed() {
    using engine::input::Input;
    bool pressed = false;
    // The loop visits every seat even after a press is found, so that each stored state is current
    // for the next call.
    for (int seat = 0; seat < ReplayFrame::SEATS; ++seat) {
        const engine::input::KeyCode key = TouchAreas::getKey(seat);
        const bool held = (key != engine::input::Key::None && Input::getKey(key)) ||
                          GamepadSeats::isPadButtonHeld(GamepadSeats::padOf(seat));
        bool& was = m_seatHeld[static_cast<std::size_t>(seat)];
        // Only the change from up to down counts; a button kept down reports one press.
        pressed = pressed || (held && !was);
        was = held;
    }
    // On a touch screen every part of the screen is some seat's button.
    for (const auto& touch : Input::touches()) {
        pressed = pressed || touch.phase == engine::input::TouchPhase::Began;
    }
    return pressed;
}

void ReplaySharing::update() {
    // The clip and the message are handled before the early return below, as both go on without a
    // replay.
    followClip();
    if (engine::UiLabel* label = toast.get();
        label && label->gameObject().activeSelf() && engine::Time::realtimeSinceStartup() >= m_toastUntil) {
        label->gameObject().setActive(false);
    }
    if (!m_player.playing()) {
        return;
    }
    // From the frame after the one it was asked for in, wherever in that frame the tap came.
    const bool started = engine::Time::frameCount() > m_startFrame;
    // anySeatPressed() stands first so that it runs, and updates the held buttons, even in the
    // frame where a skip is not yet accepted.
    bool skip = anySeatPressed() && started;
    if (SeatButtonTap* tap = SeatButtonTap::installed()) {
        // When a tap handler is installed, its answer replaces the local one.
        skip = tap->skipShow(skip);
    }
    // Unscaled time keeps the replay moving while the time scale is 0. At half speed a 0.02 s
    // frame moves it on by 0.01 s, and the replay closes itself once advance() returns false.
    if (skip || (started && !m_player.advance(engine::Time::unscaledDeltaTime() * PLAYBACK_SPEED))) {
        stopPlaying();
    }
}

void ReplaySharing::beforeRender() {
    // The clip goes first, since it poses the scene and puts it back for each picture; the running
    // replay then sets the pose that this frame draws.
    m_clip.drawSome();
    if (m_player.playing()) {
        m_player.show(m_player.current());
    } else if (m_recorder->recording() && watched()) {
        m_recorder->sample(engine::Time::time());
    }
}

// Runs after each drawn frame, so game logic sees the live scene and not the replay's pose.
void ReplaySharing::afterRender() { m_player.putBack(); }

void ReplaySharing::describe(engine::FieldVisitor& f) {
    f.field("buttons", buttons);
    f.field("canShow", canShow);
    f.field("pauseButtons", pauseButtons);
    f.field("banner", banner);
    f.field("hideWhilePlaying", hideWhilePlaying);
    f.field("pauseScreen", pauseScreen);
    f.field("toast", toast);
}
