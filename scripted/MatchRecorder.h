#pragma once
// `bumpball --record FILE`: writes every match of the run as a match log, live or simulated:
// the first to FILE, then FILE.2, FILE.3, ... Buttons are taken where they enter the seats and
// commands where they enter the event bus, so people and computers are recorded alike. A run
// that comes to its first match through the seat screen is logged from its first frame, presses
// on the seat screen included. Watches only: the play is the same with or without it.
#include "scripted/MatchLog.h"
#include "scripted/MatchOutcomeWatch.h"
#include "app/CommandWatch.h"
#include "input/SeatButtonTap.h"
#include "match/TeamID.h"

#include "engine/core/Component.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace engine {
class RunOptions;
}

class MatchRecorder : public engine::Component, private SeatButtonTap, private CommandWatch {
public:
    std::filesystem::path file;

    static void addOption(engine::RunOptions& _options);
    // After parsing: a FILE whose folder is missing, or that is a folder, is refused (usage on
    // `err`, returns 2). 0 when all is well.
    static int prepare(std::ostream& err);
    static const std::optional<std::filesystem::path>& requested() { return s_requested; }
    static void setRequested(std::optional<std::filesystem::path> _file) { s_requested = std::move(_file); }
    static MatchRecorder* armIfRequested();
    static MatchRecorder* arm(const std::filesystem::path& _file);
    // 0, or 1 when a log could not be written.
    static int exitCode() { return s_exitCode; }

    // FILE for the first match, FILE.2 for the second, ...
    static std::filesystem::path fileForMatch(const std::filesystem::path& _file, int _match);
    // The taps that show the goal replay, which stands the match still while it plays: 0 in the
    // match, 1 from the pause screen; nullopt for every other tap.
    static std::optional<int> goalReplayAsked(std::string_view _method);
    // A seat control, a computer switch or the play disc pressed on the seat screen, as the event
    // a log keeps of it; nullopt for every other tap.
    struct SeatScreenPress {
        MatchLog::Event::Kind kind = MatchLog::Event::Kind::seatPress;
        int seat = 0;
    };
    static std::optional<SeatScreenPress> seatScreenPress(engine::Component& _target, std::string_view _method);
    // What a replay presses for such an event; nullptr when it is not there.
    static engine::Component* seatScreenTarget(MatchLog::Event::Kind _kind, int _seat);
    static std::string_view seatScreenMethod(MatchLog::Event::Kind _kind);
    // The game's version and the commit it was built from.
    static std::string buildId();

    bool recording() const { return m_recording; }
    int matchesWritten() const { return m_written; }

    void lateUpdate() override;
    void awake() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "MatchRecorder"; }

private:
    bool button(int _seat, bool _pressed) override;
    bool takeOver(int _seat, bool _asked) override;
    bool skipShow(bool _pressed) override;
    bool letThrough(VelkorEvent _command) override;
    bool letSuspendThrough() override;

    void onGameStarted();
    void noteSetup();
    void startFromBoot();
    void watch();
    void onGameEnded();
    void onGoal(TeamID _team);
    MatchLog::Frame& currentFrame();
    void note(MatchLog::Event::Kind _kind, std::int32_t _value);
    void stopWatching();

    void notePreludeFrame();

    bool m_recording = false;
    // A run that comes to its first match from the seat screen is logged from its first frame.
    bool m_fromBoot = false;
    bool m_sawGameStarts = false;
    // Frame lengths since the run's first frame, kept until the first match starts when a quick
    // match brings it about, so its replay can come to the match on the same frames.
    bool m_keepPrelude = false;
    std::vector<MatchLog::Run> m_prelude;
    std::uint32_t m_preludeFrames = 0;
    std::array<std::uint32_t, 4> m_runRandomState{};
    int m_startFrame = 0;
    int m_written = 0;
    MatchLog m_log;
    MatchOutcomeWatch m_outcome;

    static inline std::optional<std::filesystem::path> s_requested;
    static inline int s_exitCode = 0;
};
