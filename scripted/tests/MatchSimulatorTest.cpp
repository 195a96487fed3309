/*
 * Tests the match simulator from its option text up to whole matches played headless. The option
 * tests call the single-value parsers, then send full argument lists through engine::RunOptions
 * and MatchSimulator::prepare, checking exit codes, messages and the stored request. That request
 * outlives the parse, so the tests that go through the command line end by clearing it. The game
 * tests boot everything through simulate() and judge the records and JSON lines it returns.
 */
#include "engine/core/tests/CaseFolder.h"
#include "scripted/MatchSimulator.h"
#include "scripted/tests/SimulatedRun.h"
#include "app/AppReset.h"
#include "app/GameBoot.h"
#include "input/PlayerInput.h"
#include "match/Player.h"
#include "match/tests/MatchWorld.h"
#include "uikit/VelkorUITween.h"

#include "engine/core/RunOptions.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>

namespace {

constexpr SimSeat A = SimSeat::ai;
constexpr SimSeat A2 = SimSeat::ai2;
constexpr SimSeat I = SimSeat::idle;
constexpr SimSeat E = SimSeat::empty;

} // namespace

// Seat words are matched in lower case, with blanks around them dropped. Places left out at the
// end become empty, so " ai , ai2 " gives ai, ai2, empty, empty. Messages count seats from 0: in
// "ai,human" the second word is refused as seat 1.
TEST(SimulationOptions, SeatsFromTheCommandLine) {
    struct Case {
        const char* text;
        bool accepted;
        std::array<SimSeat, 4> seats;
        const char* reason;
    };
    const Case cases[] = {
        {"ai,ai,ai,ai", true, {A, A, A, A}, ""},
        {"ai2,idle,empty,ai", true, {A2, I, E, A}, ""},
        {"idle", true, {I, E, E, E}, ""},
        {" ai , ai2 ", true, {A, A2, E, E}, ""},
        {"empty,empty,empty,empty", false, {}, "nobody joined"},
        {"", false, {}, "nobody joined"},
        {"ai,human", false, {}, "seat 1"},
        {"AI", false, {}, "seat 0"},
        {"ai,ai,ai,ai,ai", false, {}, "four seats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::array<SimSeat, 4> seats{};
        std::string error;
        ASSERT_EQ(SimulationOptions::parseSeats(c.text, seats, error), c.accepted) << error;
        if (c.accepted) {
            EXPECT_EQ(seats, c.seats);
        } else {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST(SimulationOptions, NumbersInRangeOnly) {
    std::string error;
    int n = 0;
    std::uint32_t seed = 0;
    double seconds = 0.0;
    EXPECT_TRUE(SimulationOptions::parseMatches("20", n, error));
    EXPECT_EQ(n, 20);
    // The whole text must be a positive whole number: "20x" is refused instead of being read as
    // 20.
    for (const char* bad : {"0", "-1", "1.5", "x", "", "20x"}) {
        EXPECT_FALSE(SimulationOptions::parseMatches(bad, n, error)) << bad;
    }
    // 4294967295 is the largest 32-bit unsigned value. One more must be refused rather than wrap
    // to 0, and "-1" must not turn into that maximum.
    EXPECT_TRUE(SimulationOptions::parseSeed("4294967295", seed, error));
    EXPECT_EQ(seed, 4294967295u);
    EXPECT_TRUE(SimulationOptions::parseSeed("0", seed, error));
    for (const char* bad : {"4294967296", "-1", "seven"}) {
        EXPECT_FALSE(SimulationOptions::parseSeed(bad, seed, error)) << bad;
    }
    EXPECT_TRUE(SimulationOptions::parseGoalLimit("1", n, error));
    EXPECT_TRUE(SimulationOptions::parseGoalLimit("100", n, error));
    EXPECT_FALSE(SimulationOptions::parseGoalLimit("0", n, error));
    EXPECT_FALSE(SimulationOptions::parseGoalLimit("101", n, error));
    EXPECT_TRUE(SimulationOptions::parseMaxMatchSeconds("0.5", seconds, error));
    EXPECT_EQ(seconds, 0.5);
    // A NaN compares false with everything, so a plain "not above zero" refusal written as seconds
    // <= 0 would let it through. 1e99 is finite and still refused, so the range has an upper end
    // too.
    for (const char* bad : {"0", "-3", "nan", "inf", "1e99"}) {
        EXPECT_FALSE(SimulationOptions::parseMaxMatchSeconds(bad, seconds, error)) << bad;
    }
}

namespace {

struct Parsed {
    int exitCode = 0;
    bool run = false;
    std::string err;
};

// As main() does: parse, then the simulator's own checks.
Parsed parse(std::vector<const char*> args) {
    args.insert(args.begin(), "bumpball");
    engine::RunOptions options("bumpball", "test");
    MatchSimulator::addOptions(options);
    std::ostringstream out;
    std::ostringstream err;
    Parsed p;
    const auto result = options.parse(static_cast<int>(args.size()), args.data(), out, err);
    // Parsing has already settled the exit code here, so prepare is skipped and run stays false.
    if (result.outcome == engine::RunOptions::Outcome::Exit) {
        p.exitCode = result.exitCode;
    } else {
        options.dataDir = std::filesystem::path(BUMPBALL_TEST_TMP); // no scratch folder for a test
        p.exitCode = MatchSimulator::prepare(options, err);
        p.run = p.exitCode == 0;
        // Whatever prepare did to logging, the next test starts with no sink and with the echo on.
        engine::log::setSink({});
        engine::log::setEchoToStderr(true);
    }
    p.err = err.str();
    return p;
}

} // namespace

TEST(SimulationOptions, CommandLineRefusesBadUsageWithExitCodeTwo) {
    // Parsing keeps what it saw in statics, so every case looks at its own outcome only.
    struct Case {
        std::vector<const char*> args;
        int exitCode;
        const char* message;
    };
    // Values come both as "--goal-limit=101" and as a separate word. "-5" after
    // --max-match-seconds has to be taken as its value, hence "bad value" and not an unknown
    // option, while --seed at the very end has nothing to take.
    const Case cases[] = {
        {{"--simulate", "--seats", "empty,empty,empty,empty"}, 2, "bad value"},
        {{"--simulate", "--matches", "0"}, 2, "bad value"},
        {{"--simulate", "--goal-limit=101"}, 2, "bad value"},
        {{"--simulate", "--max-match-seconds", "-5"}, 2, "bad value"},
        {{"--simulate", "--seed"}, 2, "needs S"},
        {{"--simulate", "--bogus"}, 2, "unknown option"},
        {{"--simulate=yes"}, 2, "takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.exitCode, c.exitCode);
        EXPECT_FALSE(p.run);
        EXPECT_NE(p.err.find(c.message), std::string::npos) << p.err;
        EXPECT_NE(p.err.find("usage:"), std::string::npos) << p.err;
    }
    // --simulate comes before the bad option in most cases, so a refused line may still leave a
    // request behind for later tests.
    MatchSimulator::setRequested(std::nullopt);
}

TEST(SimulationOptions, GoodOptionsReachTheSimulator) {
    const Parsed p = parse({"--simulate", "--matches", "3", "--seed=7", "--goal-limit", "2", "--seats",
                            "ai,ai2,idle,empty", "--max-match-seconds", "90"});
    ASSERT_TRUE(p.run) << p.err;
    ASSERT_TRUE(MatchSimulator::requested());
    const SimulationOptions& o = *MatchSimulator::requestedOptions();
    EXPECT_EQ(o.matches, 3);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.goalLimit, 2);
    EXPECT_EQ(o.seats, (std::array<SimSeat, 4>{A, A2, I, E}));
    EXPECT_EQ(o.maxMatchSeconds, 90.0);
    EXPECT_EQ(o.seatsText(), "ai,ai2,idle,empty");
    MatchSimulator::setRequested(std::nullopt);
}

namespace {

// The whole game booted headless, as `bumpball --simulate` runs it.
class SimulatedGame : public SimulationTest {
protected:
    using Run = SimulatedRun;

    // The line without its wall-clock figures.
    static nlohmann::json played(const std::string& line) {
        nlohmann::json j = nlohmann::json::parse(line);
        // These figures differ from run to run even when the play is the same. Erasing a key that
        // is absent does nothing, so match lines and the summary can share this function.
        for (const char* key : {"wall_s", "run_wall_s", "speed"}) {
            j.erase(key);
        }
        return j;
    }
};

} // namespace

TEST_F(SimulatedGame, FourAiMatchFinishesWithAWinnerAndReplaysIdentically) {
    SimulationOptions options;
    options.seed = 7;
    options.goalLimit = 2;
    options.maxMatchSeconds = 900.0;
    // At 60 frames a second this is 1000 s, beyond the 900 s match limit, so a slow match is cut
    // by the simulator before the frames run out.
    const int maxFrames = 60 * 1000;

    const Run first = simulate(options, maxFrames);
    ASSERT_TRUE(first.done) << "the run did not end";
    ASSERT_EQ(first.records.size(), 1u);
    const MatchSimulator::MatchRecord& m = first.records[0];
    EXPECT_TRUE(m.finished) << first.lines[0];
    EXPECT_NE(m.winner, TeamID::none);
    // Play stops at the goal limit, so the higher score is exactly 2. A 2:1 result has three goal
    // entries and needs at least three rounds, but may take more, since a round need not bring a
    // goal.
    EXPECT_EQ(std::max(m.red, m.blue), 2);
    EXPECT_EQ(static_cast<int>(m.goals.size()), m.red + m.blue);
    EXPECT_GE(m.rounds, static_cast<int>(m.goals.size()));
    EXPECT_GT(m.kicks, 0) << "the AIs play the ball";

    ASSERT_EQ(first.lines.size(), 2u);
    const nlohmann::json line = nlohmann::json::parse(first.lines[0]);
    for (const char* key : {"match", "seed", "red", "blue", "winner", "finished", "rounds", "ball_outs", "goals",
                            "kicks", "bumps", "stuns", "simulated_s", "wall_s"}) {
        EXPECT_TRUE(line.contains(key)) << key;
    }
    const nlohmann::json summary = nlohmann::json::parse(first.lines[1]);
    EXPECT_EQ(summary["summary"], true);
    EXPECT_EQ(summary["matches"], 1);
    EXPECT_TRUE(summary.contains("speed"));

    // Boots a second game in the same process, so state left over from the first run would show up
    // as a difference, as would any randomness not drawn from the seed.
    const Run second = simulate(options, maxFrames);
    ASSERT_EQ(second.records.size(), 1u);
    EXPECT_TRUE(second.records[0].samePlay(m)) << first.lines[0] << "\n" << second.lines[0];
    ASSERT_EQ(second.lines.size(), 2u);
    EXPECT_EQ(played(second.lines[0]), played(first.lines[0]));
    EXPECT_EQ(played(second.lines[1]), played(first.lines[1]));
}

TEST_F(SimulatedGame, AMatchOverTimeIsReportedUnfinishedAndTheNextOneStillPlays) {
    SimulationOptions options;
    options.seed = 3;
    options.matches = 2;
    options.seats = {SimSeat::idle, SimSeat::ai2, SimSeat::empty, SimSeat::empty};
    options.maxMatchSeconds = 6.0;
    const Run run = simulate(options, 60 * 120);
    ASSERT_TRUE(run.done);
    ASSERT_EQ(run.records.size(), 2u);
    for (const auto& r : run.records) {
        EXPECT_FALSE(r.finished);
        EXPECT_EQ(r.winner, TeamID::none);
        // Cut at 6 s as a player would: the pause screen comes after play's 0.2 s exit.
        EXPECT_NEAR(r.simulatedSeconds, 6.0 + VelkorUITween::SCALE_TWEEN_DURATION, 0.05);
        EXPECT_GE(r.rounds, 1);
    }
    // Match numbers count from 1, and a match cut by time still uses up its number.
    EXPECT_EQ(run.records[1].match, 2) << "the rematch is the second match";
    const nlohmann::json summary = nlohmann::json::parse(run.lines.back());
    EXPECT_EQ(summary["unfinished"], 2);
    EXPECT_EQ(summary["seats"], "idle,ai2,empty,empty");
}

TEST_F(SimulatedGame, AnAiSwitchedOnDuringAMatchPlaysThatRoundAndTheLaterOnes) {
    SimulationOptions options;
    options.seed = 5;
    options.goalLimit = 3;
    options.seats = {SimSeat::ai, SimSeat::empty, SimSeat::empty, SimSeat::empty};
    options.maxMatchSeconds = 900.0;

    int roundsStarted = 0;
    // The address of the counter is the key for removing this listener. The lambda refers to
    // locals of this test, so it is removed right after the run, before an assertion can return
    // early.
    GameController::roundStartedEvent.add(&roundsStarted, [&] { ++roundsStarted; });
    int frame = 0;
    int firstRoundFrames = 0;
    int switchedOnAt = -1;
    std::map<int, int> edgesInRound; // button changes per round, once switched back on
    bool last = false;
    const Run run = simulate(options, 60 * 1000, [&] {
        ++frame;
        // Looked up every frame because the seat has no player, or no input yet, while the game is
        // still starting.
        const std::vector<Player*> red = Teams::get(TeamID::red)->players();
        if (red.empty() || !red[0]->input) {
            return;
        }
        Player* seat = red[0];
        if (roundsStarted == 1 && switchedOnAt < 0) {
            // A second into the first round a human takes the seat, then hands it back.
            if (++firstRoundFrames == 60) {
                seat->setAiControlled(false);
            } else if (firstRoundFrames == 90) {
                seat->setAiControlled(true);
                switchedOnAt = frame;
            }
            // Frames up to and including the switch back are not counted, so presses made before
            // the handover cannot pass for the computer's play.
            return;
        }
        if (switchedOnAt >= 0) {
            const bool down = seat->input->aiButtonDown;
            // Counts changes, not frames held: up, down, down, up adds 2. The key is the number of
            // rounds started, so changes after a round ends still belong to it until the next
            // begins.
            edgesInRound[roundsStarted] += down != last ? 1 : 0;
            last = down;
        }
    });
    GameController::roundStartedEvent.remove(&roundsStarted);
    ASSERT_GE(switchedOnAt, 0);
    ASSERT_EQ(run.records.size(), 1u);
    EXPECT_TRUE(run.records[0].finished) << run.lines[0];
    ASSERT_GE(run.records[0].rounds, 3);
    for (int round = 1; round <= run.records[0].rounds; ++round) {
        // A round without an entry reads as 0 here and fails.
        EXPECT_GT(edgesInRound[round], 0) << "round " << round << ": the seat played";
    }
}
