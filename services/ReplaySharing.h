#pragma once
// The match's replay controller. While a round runs it keeps the last seconds of what is drawn;
// once a goal's celebration is over the replay buttons offer that goal again, at half speed with
// the camera on the ball, and the pause screen offers it too. The match stands still while a
// replay plays and carries on afterwards exactly as it would have. Runs that draw nothing (the
// match simulator) record nothing.
#include "presentation/ReplayPlayer.h"
#include "presentation/ReplayRecorder.h"
#include "services/ReplayClip.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "match/TeamID.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ReplayButtons;
namespace engine {
class UiLabel;
}

class ReplaySharing : public engine::Component {
public:
    static constexpr float PLAYBACK_SPEED = 0.5f;
    static constexpr float TOAST_SECONDS = 5.0f; // real time

    engine::Ref<ReplayButtons> buttons;
    bool canShow = false; // not used
    // The pause screen's replay button.
    engine::Ref<ReplayButtons> pauseButtons;
    // The "REPLAY" banner, on while a replay plays.
    engine::Ref<engine::GameObject> banner;
    // Switched off while a replay plays and back on afterwards (what belongs to the live
    // moment, like the kick-off banner).
    std::vector<engine::Ref<engine::GameObject>> hideWhilePlaying;
    // Makes way for a replay from the pause and comes back if the game is still paused then.
    engine::Ref<engine::GameObject> pauseScreen;
    // A line that says for a while where the clip went.
    engine::Ref<engine::UiLabel> toast;

    ReplaySharing();
    ~ReplaySharing() override;

    void hideUi();
    void Ui_hide() { hideUi(); }
    void ShowUi();
    void onGameEnd();
    void onCelebrationEnd();
    void onRoundStart();
    void onGameResume();
    void onGamePause();
    // Plays the last goal (after its celebration, outside the pause).
    void UI_playReplay();
    void UI_playReplayFromPause();
    // Saves the last goal as a video file in the screenshots folder.
    void UI_shareReplay();

    bool replaying() const { return m_player.playing(); }
    const ReplayRecorder& recorder() const { return *m_recorder; }
    const ReplayPlayer& player() const { return m_player; }
    const ReplayClip& clip() const { return m_clip; }
    // Recording and replays only where someone watches.
    static bool watched();
    // A path as the toast shows it: the home folder as "~".
    static std::string shownPath(const std::filesystem::path& _file);

    void awake() override;
    void update() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

private:
    // Subscribes to (or leaves) the match moments, the goal and the frame's drawing.
    void listen(bool _on);
    void onGoal(TeamID _team);
    void onRoundEnded();
    void beforeRender();
    void afterRender();
    void play(bool _fromPause);
    void stopPlaying();
    bool anySeatPressed();
    void showPauseButtons(bool _show);
    void followClip();
    void say(const std::string& _line);

    std::unique_ptr<ReplayRecorder> m_recorder;
    ReplayPlayer m_player;
    bool m_offered = false;    // the buttons' time after a goal's celebration
    bool m_roundScored = false;
    bool m_fromPause = false;
    float m_timeScaleBefore = 1.0f;
    int m_startFrame = 0;
    std::array<bool, ReplayFrame::SEATS> m_seatHeld{};
    std::vector<engine::Ref<engine::GameObject>> m_hidden;
    bool m_pauseScreenHidden = false;
    ReplayClip m_clip;
    float m_toastUntil = 0.0f;
};

// Where a recording service would sit.
class ReplayService : public engine::Component {};

// The replay screen's switch.
class ReplayUi : public engine::Component {
public:
    void UI_toggleValue() {}
};
