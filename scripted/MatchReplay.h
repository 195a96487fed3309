#pragma once
// `bumpball --replay FILE`: plays a match log again, in a window, offscreen or headless. The
// game comes up and the match is brought about as the simulator does it, or, for a log from the
// seat screen, by the log's own presses from the run's first frame; from there the log gives
// every frame's length, every seat's button and every command, and nothing else gets in (keys,
// taps, focus changes). With --headless it prints the simulator's match line.
// A log from another build, or one that is truncated or damaged, is refused before the game
// starts; a replay that comes out differently from the recording is an error.
#include "scripted/MatchLog.h"
#include "scripted/MatchOutcomeWatch.h"
#include "scripted/SimulationOptions.h"
#include "app/CommandWatch.h"
#include "input/SeatButtonTap.h"
#include "match/TeamID.h"

#include "engine/core/Component.h"

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace engine {
class RunOptions;
}
class MatchSimulator;

class MatchReplay : public engine::Component, private SeatButtonTap, private CommandWatch {
public:
    MatchLog log;

    static void addOption(engine::RunOptions& _options);
    // After parsing: reads and checks the log (a refused one is named with the reason on `err`,
    // returns 2), then asks the simulator to bring the match about. 0 when all is well.
    static int prepare(const engine::RunOptions& _options, std::ostream& err);
    // The log as it would be replayed by this build; nullopt with the reason otherwise.
    static std::optional<MatchLog> readLog(const std::filesystem::path& _file, std::string& error);
    // What the simulator is asked for to bring the logged match about.
    static SimulationOptions simulationFor(const MatchLog& _log);
    static bool requested() { return s_requested.has_value(); }
    static void setRequested(std::optional<MatchLog> _log) { s_requested = std::move(_log); }
    static MatchReplay* armIfRequested(MatchSimulator* _simulator);
    static MatchReplay* arm(MatchLog _log, MatchSimulator& _simulator);
    // 0, or 1 when the replay came out differently from the recording.
    static int exitCode() { return s_exitCode; }

    bool playing() const { return m_playing; }
    bool finished() const { return m_finished; }
    // How the replayed match came out, once it has ended.
    const MatchLog::Outcome& outcome() const { return m_replayed; }
    // Why the replay differs from the recording; empty while it agrees.
    const std::string& difference() const { return m_difference; }

    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "MatchReplay"; }

private:
    bool button(int _seat, bool _pressed) override;
    bool takeOver(int _seat, bool _asked) override;
    bool skipShow(bool _pressed) override;
    bool hasEventNow(MatchLog::Event::Kind _kind, std::int32_t _value) const;
    bool letThrough(VelkorEvent _command) override;
    bool letSuspendThrough() override;

    void onGameStarted();
    void onKickoffFromBoot();
    void listen();
    void tap(engine::Component* _target, std::string_view _method);
    void onGameEnded();
    void onGoal(TeamID _team);
    std::optional<double> nextFrameTime();
    void playEventsUpTo(int _frame);
    void differs(const std::string& _why);
    void stopPlaying();

    // The frame the match starts in when the replay comes to it the recorded way; 0 when unknown.
    int expectedStartFrame() const;

    bool m_playing = false;
    int m_matchesSeen = 0;
    // Where the early frames have got to.
    std::size_t m_preludeRun = 0;
    std::uint32_t m_preludeUsed = 0;
    bool m_finished = false;
    bool m_injecting = false;
    // A seat-screen log plays from the run's first frame; this is when its match started.
    bool m_fromBoot = false;
    bool m_kickedOff = false;
    bool m_setGameStarts = false;
    // Commands the replayed taps raised themselves, which the log also holds after each tap.
    int m_raisedByTaps = 0;
    bool m_tapping = false;
    int m_startFrame = 0;
    std::size_t m_nextEvent = 0;
    std::string m_difference;
    MatchLog::Outcome m_replayed;
    MatchOutcomeWatch m_outcome;

    static inline std::optional<MatchLog> s_requested;
    static inline int s_exitCode = 0;
};
