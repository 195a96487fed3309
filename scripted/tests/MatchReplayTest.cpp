// Matches recorded and played again from their logs: a simulated one through the whole run,
// and a quick match with keys pressed at odd moments, a pause and irregular frame times.
#include "scripted/MatchLog.h"
#include "scripted/MatchRecorder.h"
#include "scripted/MatchReplay.h"
#include "scripted/MatchSimulator.h"
#include "scripted/QuickMatch.h"
#include "scripted/tests/SimulatedRun.h"
#include "app/VelkorEvent.h"
#include "services/ReplaySharing.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Find.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiMethods.h"
#include "engine/input/tests/SdlEvents.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// The match line without its wall-clock figure.
nlohmann::json played(const std::string& _line) {
    nlohmann::json j = nlohmann::json::parse(_line);
    // Real time differs from run to run even when the matches are identical, so it would spoil the
    // comparison of two lines.
    j.erase("wall_s");
    return j;
}

// Records a failure without stopping the test, since a function that returns a value cannot use
// ASSERT. The caller goes on with a default log, and its own checks then fail as well.
MatchLog readBack(const std::filesystem::path& _file) {
    std::string error;
    std::optional<MatchLog> log = MatchReplay::readLog(_file, error);
    EXPECT_TRUE(log.has_value()) << _file << ": " << error;
    return log ? *log : MatchLog{};
}

// What is left of a replay once its game has shut down: copies only, no pointers into the game.
struct Replayed {
    std::vector<std::string> lines;
    bool finished = false;
    std::string difference;
    MatchLog::Outcome outcome;
};

// Plays the log in a freshly booted game; `_eachFrame` runs after every frame.
Replayed replay(const std::filesystem::path& _folder, const MatchLog& _log,
                const std::function<void(BootedGame&, int)>& _eachFrame = {}) {
    Replayed result;
    // Declared outside the game's block so that the stream outlives the simulator writing to it.
    std::ostringstream out;
    {
        BootedGame game(_folder, {.width = 1280, .height = 720});
        // The simulator comes first because the replay is armed on it.
        MatchSimulator* simulator = MatchSimulator::arm(MatchReplay::simulationFor(_log), out);
        MatchReplay* replay = MatchReplay::arm(_log, *simulator);
        // The frame limit turns a replay that never ends into a failed check instead of a hanging
        // test.
        for (int i = 0; i < 200000 && !simulator->done(); ++i) {
            game.eng().runFrame();
            if (_eachFrame) {
                // Called after frame i has run, so a key sent from here can reach the next frame
                // at the earliest.
                _eachFrame(game, i);
            }
        }
        // Read before the block closes, while the game and its replay still exist.
        result.finished = replay->finished();
        result.outcome = replay->outcome();
        result.difference = replay->difference();
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        result.lines.push_back(line);
    }
    return result;
}

class MatchReplayTest : public SimulationTest {};

} // namespace

// Records two matches in one run and replays each in a game of its own. The second is replayed
// without the first before it, so its log has to carry the random state and whatever else the
// first match left behind.
TEST_F(MatchReplayTest, EachSimulatedMatchReplaysAloneToTheSameLine) {
    SimulationOptions options;
    options.seed = 11;
    options.goalLimit = 2;
    options.matches = 2;
    const std::filesystem::path file = folder / "sim.bbm";
    SimulatedRun run;
    std::ostringstream out;
    {
        BootedGame game(folder / "record");
        MatchSimulator* simulator = MatchSimulator::arm(options, out);
        MatchRecorder* recorder = MatchRecorder::arm(file);
        for (int i = 0; i < 200000 && !simulator->done(); ++i) {
            game.eng().runFrame();
        }
        ASSERT_TRUE(simulator->done());
        EXPECT_EQ(recorder->matchesWritten(), 2);
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
    }
    // One line for each match and one closing line. The matches come first, which is why the
    // comparison below uses match - 1 as the index.
    ASSERT_EQ(run.lines.size(), 3u);

    for (int match = 1; match <= 2; ++match) {
        SCOPED_TRACE(match);
        const MatchLog log = readBack(MatchRecorder::fileForMatch(file, match));
        EXPECT_EQ(log.origin, MatchLog::Origin::simulated);
        EXPECT_EQ(log.match, static_cast<std::uint32_t>(match));
        // One byte a frame, with room for the few frame times and commands.
        EXPECT_LT(std::filesystem::file_size(MatchRecorder::fileForMatch(file, match)), log.frames.size() + 2000);
        // Each replay gets its own folder, so nothing saved by the recording or by the other
        // replay can influence it.
        const Replayed again = replay(folder / ("replay" + std::to_string(match)), log);
        EXPECT_TRUE(again.finished);
        EXPECT_EQ(again.difference, "");
        EXPECT_EQ(again.outcome, log.outcome) << "goal frames, scores and final positions";
        ASSERT_EQ(again.lines.size(), 1u) << "the match line alone";
        EXPECT_EQ(played(again.lines[0]), played(run.lines[static_cast<std::size_t>(match - 1)]));
    }
}

// Records a match full of disturbances, checks that they really reached the log, then replays it
// while other keys are pressed.
TEST_F(MatchReplayTest, AQuickMatchWithKeysAPauseAndUnevenFramesReplaysTheSame) {
    const std::filesystem::path file = folder / "quick.bbm";
    MatchLog recorded;
    // A played run seeds its generator from the clock; this one from a number, so the match
    // is the same whichever cases ran before it.
    engine::Random::seed(5);
    {
        BootedGame game(folder / "record", {.width = 1280, .height = 720});
        // Frames of 8 to 25 ms in no order, as a busy machine gives them.
        std::uint32_t noise = 12345;
        game.eng().setFrameTimeSource([&noise]() -> std::optional<double> {
            // The unsigned arithmetic wraps round, which gives the same series of values in every
            // run. Shifting right by 8 leaves 24 bits, and dividing by 2^24 gives a fraction from
            // 0 to just below 1. A fraction of one half makes a frame of 0.008 + 0.0085 = 0.0165
            // s.
            noise = noise * 1664525u + 1013904223u;
            return 0.008 + 0.017 * static_cast<double>(noise >> 8) / static_cast<double>(1u << 24);
        });
        QuickMatchSpec spec;
        spec.seats = {SeatKind::human, SeatKind::ai, SeatKind::human, SeatKind::ai};
        QuickMatch::arm(spec);
        MatchRecorder* recorder = MatchRecorder::arm(file);
        const auto key = [&game](bool _down, SDL_Keycode _sym) {
            game.input->handleSdlEvent(engine::input::test::keyEvent(_down, _sym));
        };
        bool paused = false;
        bool watchedGoal = false;
        // Ends with the first match written. The limit of 24000 frames, at about 0.0165 s each,
        // allows some 396 s of play.
        for (int i = 0; i < 60 * 400 && recorder->matchesWritten() == 0; ++i) {
            // The first goal watched again as soon as it is offered; the seats' keys may skip it.
            ReplaySharing* sharing = engine::findObjectOfType<ReplaySharing>();
            // Asks again every tenth frame until a goal replay is seen running, because asking
            // before one is on offer may do nothing.
            if (sharing && !watchedGoal && i % 10 == 0) {
                engine::UiMethods::invoke(*sharing, "UI_playReplay");
            }
            // Remembered once seen, since the goal replay is over long before the loop ends.
            watchedGoal = watchedGoal || (sharing && sharing->replaying());
            // Seat 0 (C) and seat 2 (Q) hold and let go on their own rhythms.
            if (i % 97 == 10) key(true, SDLK_c);
            // C is held for 40 frames out of every 97 and Q for 39 out of every 61. The two
            // periods share no factor, so the pair of rhythms repeats only after 5917 frames.
            if (i % 97 == 50) key(false, SDLK_c);
            if (i % 61 == 5) key(true, SDLK_q);
            if (i % 61 == 44) key(false, SDLK_q);
            // One pause and its resume, once the match is on.
            if (i == 900 || i == 1100) {
                // The press at 900 pauses and the one at 1100 resumes. Each is let go one frame
                // later, so the second counts as a new press.
                key(true, SDLK_ESCAPE);
                paused = true;
            }
            if (i == 901 || i == 1101) key(false, SDLK_ESCAPE);
            game.eng().runFrame();
        }
        EXPECT_TRUE(paused);
        EXPECT_TRUE(watchedGoal);
        // Stops the test here if no match was written, as there would be no log to read back.
        ASSERT_EQ(recorder->matchesWritten(), 1);
        recorded = readBack(file);
    }
    EXPECT_EQ(recorded.origin, MatchLog::Origin::played);
    // Human is 1 and ai is 2, in the order of the spec above.
    EXPECT_EQ(recorded.seats, (std::array<std::uint8_t, 4>{1, 2, 1, 2}));
    bool pressedSeat0 = false;
    bool unevenFrames = false;
    // Starts at 1 and compares with frame 1, so an unusual first frame alone cannot pass for
    // uneven times. Bit 0 of the buttons belongs to seat 0.
    for (std::size_t f = 1; f < recorded.frames.size(); ++f) {
        pressedSeat0 = pressedSeat0 || (recorded.frames[f].buttons & 1u);
        unevenFrames = unevenFrames || recorded.frames[f].deltaTime != recorded.frames[1].deltaTime;
    }
    EXPECT_TRUE(pressedSeat0);
    EXPECT_TRUE(unevenFrames);
    int backs = 0;
    for (const MatchLog::Event& e : recorded.events) {
        backs += e.kind == MatchLog::Event::Kind::command && e.value == static_cast<int>(VelkorEvent::Back) ? 1 : 0;
    }
    EXPECT_GE(backs, 2) << "the pause and the resume";
    // Without a goal replay in the log, the replay below would pass without ever covering one.
    EXPECT_TRUE(std::any_of(recorded.events.begin(), recorded.events.end(),
                            [](const MatchLog::Event& e) { return e.kind == MatchLog::Event::Kind::goalReplay; }));
    // A match without goals would make the comparison of goal frames below say nothing.
    EXPECT_FALSE(recorded.outcome.goals.empty());

    // Keys pressed and goals asked for while it replays change nothing.
    const Replayed again = replay(folder / "replay", recorded, [](BootedGame& _game, int _i) {
        if (ReplaySharing* sharing = engine::findObjectOfType<ReplaySharing>(); sharing && _i % 7 == 0) {
            engine::UiMethods::invoke(*sharing, "UI_playReplay");
        }
        // These presses keep to other frames than the recorded ones. If live input got through,
        // Escape on frame 0 would already raise a command the log does not have, and the outcome
        // could drift apart.
        if (_i % 50 == 0) _game.input->handleSdlEvent(engine::input::test::keyEvent(true, SDLK_ESCAPE));
        if (_i % 50 == 1) _game.input->handleSdlEvent(engine::input::test::keyEvent(false, SDLK_ESCAPE));
        if (_i % 40 == 0) _game.input->handleSdlEvent(engine::input::test::keyEvent(true, SDLK_c));
        if (_i % 40 == 20) _game.input->handleSdlEvent(engine::input::test::keyEvent(false, SDLK_c));
    });
    EXPECT_TRUE(again.finished);
    EXPECT_EQ(again.difference, "");
    EXPECT_EQ(again.outcome, recorded.outcome) << "goal frames, scores and final positions";
}

TEST_F(MatchReplayTest, ALogFromAnotherBuildOrDamagedIsRefused) {
    // Otherwise a well-formed log, with four computer seats and one frame, since a log with nobody
    // seated or no frames is refused for that alone. The build id is then the reason under test.
    MatchLog log;
    log.buildId = "0.0.1+someother";
    log.randomState = {1, 2, 3, 4};
    log.runRandomState = {1, 2, 3, 4};
    log.seats = {2, 2, 2, 2};
    log.frames = {{1.0 / 60.0, 0}};
    // Opening the file for writing does not create missing folders.
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "other.bbm";
    {
        const std::vector<std::uint8_t> bytes = log.encode();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    std::string error;
    EXPECT_FALSE(MatchReplay::readLog(file, error));
    // The message has to name both builds, the one that wrote the log and the one running now.
    EXPECT_NE(error.find("0.0.1+someother"), std::string::npos) << error;
    EXPECT_NE(error.find(MatchRecorder::buildId()), std::string::npos) << error;

    // With the right build id the log would be accepted, so the flipped bit alone must cause the
    // refusal. The checksum is not recomputed after it.
    log.buildId = MatchRecorder::buildId();
    std::vector<std::uint8_t> bytes = log.encode();
    bytes[bytes.size() / 2] ^= 0x10;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_FALSE(MatchReplay::readLog(file, error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    // For a missing file and for a folder only the refusal is checked, not its wording.
    EXPECT_FALSE(MatchReplay::readLog(folder / "missing.bbm", error));
    EXPECT_FALSE(MatchReplay::readLog(folder, error)) << "a folder";
}
