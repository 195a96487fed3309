#pragma once
// `bumpball --simulate`: whole matches played headless on the simulated clock, through the
// game's own start-up, seats, players, match flow and AI. Joins the seats through the pre-game
// screen's seat controls, presses Play, taps the end-game screen, and rematches from the
// post-game screen until the matches are played, all through the same bus events a player's
// presses raise; a screen that does not react ends the run with an error. Prints one JSON
// object per match and a summary line on stdout.
#include "scripted/SimulationOptions.h"
#include "match/TeamID.h"

#include "engine/core/Component.h"

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RunOptions;
}
class GameState;

class MatchSimulator : public engine::Component {
public:
    // Start-up must be done within this much simulated time, or the run fails.
    static constexpr double STARTUP_TIMEOUT_SECONDS = 120.0;
    // A menu step that nobody takes within this long fails the run.
    static constexpr double MENU_STEP_TIMEOUT_SECONDS = 10.0;

    struct Goal {
        double time = 0.0; // simulated seconds since the match started
        TeamID team = TeamID::none;
        std::optional<int> seat; // the seat whose character last drove into the ball
        friend bool operator==(const Goal&, const Goal&) = default;
    };
    struct MatchRecord {
        int match = 0;
        int red = 0;
        int blue = 0;
        TeamID winner = TeamID::none;
        bool finished = false;
        int rounds = 0;
        int ballOuts = 0;
        std::vector<Goal> goals;
        int kicks = 0;
        int bumps = 0;
        int stuns = 0;
        double simulatedSeconds = 0.0;
        double wallSeconds = 0.0;
        // Everything but the wall-clock time.
        bool samePlay(const MatchRecord& o) const;
    };

    SimulationOptions options;
    // Set while a match log is replayed: the matches before this one are simulated as usual and
    // not reported; this one the simulator only brings about, the log plays it, and the run ends
    // with its line.
    std::optional<int> replayedMatch;
    // Added to the match numbers: a replay of a played match starts counting at its number.
    int firstMatchNumber = 1;
    // False when a quick match joins the seats and kicks off instead.
    bool kicksOff = true;

    // Adds --simulate and its options; --simulate implies --headless.
    static void addOptions(engine::RunOptions& _options);
    // After parsing: refuses simulator options without --simulate and --simulate with
    // --quick-match (usage on `err`, returns 2); makes a scratch data folder unless --data-dir
    // was given, so a run neither reads nor writes the player's settings. 0 when all is well.
    static int prepare(const engine::RunOptions& _options, std::ostream& err);
    // What prepare() does for a run it accepted: the scratch data folder unless --data-dir was
    // given, and headless runs kept quiet and lean. 0, or 1 when no scratch folder could be made.
    static int prepareRun(const engine::RunOptions& _options, std::ostream& err);
    static bool requested() { return s_requested.has_value(); }
    static const std::optional<SimulationOptions>& requestedOptions() { return s_requested; }
    static void setRequested(std::optional<SimulationOptions> _options) { s_requested = std::move(_options); }
    // In a running engine, right after the game was booted.
    static MatchSimulator* armIfRequested();
    // Seeds the shared generator and waits for the game to be up. Lines go to `_out`.
    static MatchSimulator* arm(const SimulationOptions& _options, std::ostream& _out);
    // 0, or 1 when the game never came up.
    static int exitCode() { return s_exitCode; }

    bool done() const { return m_phase == Phase::Done; }
    const std::vector<MatchRecord>& records() const { return m_records; }
    static std::string matchLine(const MatchRecord& _record, std::uint32_t _seed);
    std::string summaryLine() const;

    // Reported by the probes.
    void onKick() { ++m_current.kicks; }
    void onBump() { ++m_current.bumps; }
    void onStun() { ++m_current.stuns; }

    void awake() override;
    void update() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "MatchSimulator"; }

private:
    enum class Phase { WaitingForGame, StartingMatch, InMatch, Leaving, Done };

    void joinSeats();
    void pressPlay();
    void stepStartingMatch();
    void stepInMatch();
    void stepLeaving();
    // The match being played is the replayed one.
    bool replaying() const;
    void finish(int _exitCode);
    double phaseSeconds() const;
    void enterPhase(Phase _phase);
    static GameState* currentState();

    void onGameStarted();
    void onRoundStarted();
    void onGoal(TeamID _team);
    void onBallOut();
    void onDecided();
    void onGameEnded();
    void subscribe();
    void unsubscribe();

    Phase m_phase = Phase::WaitingForGame;
    double m_phaseStart = 0.0;
    bool m_inMatch = false;
    double m_matchStart = 0.0;
    std::chrono::steady_clock::time_point m_matchWallStart;
    std::chrono::steady_clock::time_point m_wallStart;
    MatchRecord m_current;
    std::vector<MatchRecord> m_records;
    std::ostream* m_out = nullptr;
    bool m_warnedStartup = false;
    bool m_leavingPause = false;

    static inline std::optional<SimulationOptions> s_requested;
    static inline int s_exitCode = 0;
};
