/*
 * Checks the match log's byte format and the comparison of two outcomes without running a game.
 * One sample log feeds nearly all the cases: it is encoded and read back, or its bytes are spoiled
 * at computed offsets and must be refused with a fitting reason. Those offsets follow the sample's
 * layout, so a field added to the format or another early run in the sample moves them. The
 * outcome test changes one detail at a time and looks for it in the reported text.
 */
#include "scripted/MatchLog.h"
#include "scripted/MatchOutcomeWatch.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Fills the fields with mostly different values, so that two fields swapped in the encoding would
// show up when the log is compared. The spoiling cases count on its two early runs and its single
// goal.
MatchLog sampleLog() {
    MatchLog log;
    log.buildId = "1.2.3+abcdef0";
    log.origin = MatchLog::Origin::played;
    log.seed = 7;
    log.match = 2;
    log.randomState = {1, 2, 3, 4};
    log.runRandomState = {5, 6, 7, 8};
    log.physicsCarry = 0.0125;
    log.physicsStep = 0.02f;
    log.goalLimit = 3;
    // The SeatKind values as bytes: human, ai, empty and ai2.
    log.seats = {1, 2, 0, 3};
    log.maxMatchSeconds = 900.0;
    log.prelude = {{200, 1.0 / 60.0}, {1, 0.1}};
    for (int f = 0; f < 40; ++f) {
        // Frames 0, 7, 14, 21, 28 and 35 take 1/30 s, so the step changes both at such a frame and
        // right after it. The sample thus holds frames that carry a time step and frames that
        // repeat the one before.
        const double step = f % 7 == 0 ? 1.0 / 30.0 : 1.0 / 60.0;
        log.frames.push_back({step, static_cast<std::uint8_t>(f % 16)});
    }
    log.events = {{0, MatchLog::Event::Kind::command, 10},
                  {5, MatchLog::Event::Kind::suspend, 0},
                  {5, MatchLog::Event::Kind::takeOver, 1},
                  {39, MatchLog::Event::Kind::command, 20}};
    log.outcome.red = 1;
    log.outcome.blue = 0;
    log.outcome.goals = {{12, 1}};
    // One bit for each position: 0x13 sets bits 0, 1 and 4, which are seats 0 and 1 and the ball.
    // Seat 1 is present but keeps its default position.
    log.outcome.present = 0x13;
    log.outcome.positions[0] = {1.5f, 0.5f, -2.0f};
    log.outcome.positions[4] = {0.0f, 0.25f, 9.0f};
    return log;
}

using Bytes = std::vector<std::uint8_t>;

// The checksum put right again after a change, so the reader looks behind it.
void mend(Bytes& _bytes) {
    // The last four bytes hold the CRC-32 of everything before them, lowest byte first. The log
    // must have at least four bytes, or this subtraction wraps round.
    const std::size_t body = _bytes.size() - 4;
    const auto crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), _bytes.data(), static_cast<uInt>(body)));
    for (std::size_t i = 0; i < 4; ++i) {
        _bytes[body + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
}

// Overwrites four bytes in place, lowest first, and leaves the checksum stale until mend is
// called.
void putU32(Bytes& _bytes, std::size_t _at, std::uint32_t _value) {
    for (std::size_t i = 0; i < 4; ++i) {
        _bytes[_at + i] = static_cast<std::uint8_t>(_value >> (8 * i));
    }
}

// Offsets in the sample's bytes.
constexpr std::size_t FORMAT_AT = 8;
constexpr std::size_t ID_LENGTH_AT = 10;
// The id follows its one-byte length. With the sample's 13 characters this is 10 + 1 + 13 = 24,
// where the origin byte lies.
std::size_t afterId() { return ID_LENGTH_AT + 1 + sampleLog().buildId.size(); }
// origin, seed, match, two random states, carry, step, goal limit, seats
std::size_t seatsEnd() { return afterId() + 1 + 4 + 4 + 32 + 8 + 4 + 2 + 4; }
// longest match, kick-off, two runs of early frames
std::size_t kickoffAt() { return seatsEnd() + 8; }
// After the seats come the longest match (8), the kick-off (4), the game starts (4), the number of
// early runs (4) and two runs of 12 bytes, a count and a time step each. With seatsEnd at 83 this
// gives 127. The first frame's flags follow four bytes later, and its time step one byte after
// those.
std::size_t frameCountAt() { return seatsEnd() + 8 + 4 + 4 + 4 + 2 * 12; }

} // namespace

TEST(MatchLog, WritesAndReadsBackTheSameLog) {
    const MatchLog log = sampleLog();
    const Bytes bytes = log.encode();
    std::string error;
    const auto back = MatchLog::decode(bytes, error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(*back, log);
    // A frame costs one byte unless its time step changes.
    EXPECT_LT(bytes.size(), 40u * 3 + 250u);
}

TEST(MatchLog, ALogFromTheRunsFirstFrameKeepsItsKickOffAndSeatScreenPresses) {
    MatchLog log = sampleLog();
    log.origin = MatchLog::Origin::seatScreen;
    // This origin may not carry early frames, as the refusal cases below show, so the sample's two
    // runs have to go. The kick-off at 30 stays within the 40 frames for the same reason.
    log.prelude.clear();
    log.kickoff = 30;
    log.gameStarts = 7;
    log.events = {{2, MatchLog::Event::Kind::seatPress, 0},
                  {9, MatchLog::Event::Kind::seatPress, 3},
                  {12, MatchLog::Event::Kind::computerSwitch, 3},
                  {29, MatchLog::Event::Kind::playPress, 0},
                  {29, MatchLog::Event::Kind::command, 10}};
    std::string error;
    const auto back = MatchLog::decode(log.encode(), error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(*back, log);
}

TEST(MatchLog, HostileLogsAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> spoil;
        const char* reason;
    };
    // Each case spoils a fresh copy of the good bytes and names a piece of the expected error.
    // Cases aimed at a field's own check call mend, because a stale checksum would be reported
    // first and hide it. Those expecting "checksum" leave it stale on purpose. A log cut to ten
    // bytes is reported as truncated even so, while one cut in the middle fails its checksum.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "not a match log"},
        {"another kind of file", [](Bytes& b) { b[0] = 'P'; }, "not a match log"},
        {"a later format", [](Bytes& b) { b[FORMAT_AT] = 3; mend(b); }, "format 3"},
        {"the first format", [](Bytes& b) { b[FORMAT_AT] = 1; mend(b); }, "format 1"},
        {"a late kick-off in a log from the kick-off", [](Bytes& b) { putU32(b, kickoffAt(), 5); mend(b); },
         "kicks off late"},
        {"a log from the run's first frame with early frames too",
         [](Bytes& b) { b[afterId()] = 2; mend(b); }, "early frames too"},
        {"a negative count of game starts", [](Bytes& b) { putU32(b, kickoffAt() + 4, 0xFFFFFFFFu); mend(b); },
         "game starts"},
        {"a kick-off after the last frame",
         [](Bytes& b) { b[afterId()] = 2; putU32(b, kickoffAt(), 0xFFFFu); mend(b); }, "after its last frame"},
        {"cut after the format", [](Bytes& b) { b.resize(FORMAT_AT + 2); }, "truncated"},
        {"cut in the middle", [](Bytes& b) { b.resize(b.size() / 2); }, "checksum"},
        {"cut by one byte", [](Bytes& b) { b.pop_back(); }, "checksum"},
        {"cut and the checksum made to fit", [](Bytes& b) { b.erase(b.end() - 10, b.end() - 4); mend(b); }, "truncated"},
        {"one byte too many", [](Bytes& b) { b.insert(b.end() - 4, 0); mend(b); }, "too many"},
        {"a flipped bit in a button", [](Bytes& b) { b[frameCountAt() + 4] ^= 0x01; }, "checksum"},
        {"a flipped checksum", [](Bytes& b) { b.back() ^= 0x80; }, "checksum"},
        {"a build id of no length", [](Bytes& b) { b[ID_LENGTH_AT] = 0; mend(b); }, "build id"},
        {"a build id longer than allowed", [](Bytes& b) { b[ID_LENGTH_AT] = 255; mend(b); }, "build id"},
        {"a huge frame count", [](Bytes& b) { putU32(b, frameCountAt(), 0xFFFFFFFFu); mend(b); }, "frame count"},
        {"more frames than bytes", [](Bytes& b) { putU32(b, frameCountAt(), 100000); mend(b); }, "frame count"},
        {"no frames", [](Bytes& b) { putU32(b, frameCountAt(), 0); mend(b); }, "frame count"},
        {"unknown frame flags", [](Bytes& b) { b[frameCountAt() + 4] |= 0x80; mend(b); }, "unknown flags"},
        {"an unknown seat kind", [](Bytes& b) { b[seatsEnd() - 1] = 9; mend(b); }, "seat kind"},
        {"nobody seated", [](Bytes& b) { std::memset(&b[seatsEnd() - 4], 0, 4); mend(b); }, "nobody"},
        {"a goal limit of zero", [](Bytes& b) { b[seatsEnd() - 6] = 0; b[seatsEnd() - 5] = 0; mend(b); },
         "goal limit"},
        {"a huge count of early frames", [](Bytes& b) { putU32(b, seatsEnd() + 16, 0x7FFFFFFFu); mend(b); },
         "early frame runs"},
        {"an early run of no frames", [](Bytes& b) { putU32(b, seatsEnd() + 20, 0); mend(b); }, "early frames"},
        {"early runs of too many frames",
         [](Bytes& b) { putU32(b, seatsEnd() + 20, 0xFFFFFFF0u); mend(b); }, "early frames"},
        {"a time step that is not a number",
         [](Bytes& b) { std::memset(&b[frameCountAt() + 5], 0xFF, 8); mend(b); }, "time step"},
        {"a huge goal count",
         [](Bytes& b) {
             // red, blue, goal count, one goal, present, positions, checksum from the end
             const std::size_t at = b.size() - 4 - 60 - 1 - 5 - 2;
             // Makes the two-byte goal count 65535. Its place is counted back from the end, past
             // the checksum (4), five positions of three floats (60), the presence bits (1) and
             // the one goal (5), so the length of the frames and events does not matter.
             b[at] = 0xFF;
             b[at + 1] = 0xFF;
             mend(b);
         },
         "goal count"},
    };
    const Bytes good = sampleLog().encode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = good;
        c.spoil(bytes);
        std::string error;
        const auto log = MatchLog::decode(bytes, error);
        EXPECT_FALSE(log.has_value());
        // Looks for the reason and not merely a refusal, since a log refused by another check
        // would leave the intended one untested.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(MatchLog, EveryCutAndEveryFlippedByteIsRefused) {
    const Bytes good = sampleLog().encode();
    // Stops one short of the full size, because the whole log is valid. Length 0 is included.
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(MatchLog::decode(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)), error))
            << "cut at " << n;
    }
    for (std::size_t i = 0; i < good.size(); ++i) {
        Bytes bytes = good;
        // XOR with a value other than zero changes the byte whatever it held. A CRC-32 catches any
        // change confined to one byte, so even a value that would be valid in its field is
        // refused, and so is a change in the checksum itself.
        bytes[i] ^= 0x5A;
        std::string error;
        EXPECT_FALSE(MatchLog::decode(bytes, error)) << "byte " << i;
        EXPECT_FALSE(error.empty());
    }
}

TEST(MatchLog, OnlyCommandsPeopleRaiseAreRecorded) {
    // 10 and 20 are also the values carried by the sample's command events.
    EXPECT_TRUE(MatchLog::isRecordedCommand(10));  // back
    EXPECT_TRUE(MatchLog::isRecordedCommand(20));  // forward
    EXPECT_FALSE(MatchLog::isRecordedCommand(30)); // the state machine's own notices
    EXPECT_FALSE(MatchLog::isRecordedCommand(40));
    EXPECT_FALSE(MatchLog::isRecordedCommand(-1));
    EXPECT_FALSE(MatchLog::isRecordedCommand(12345));
}

TEST(MatchOutcome, ADifferenceNamesWhatCameOutOtherwise) {
    const MatchLog::Outcome recorded = sampleLog().outcome;
    // An empty text means no difference; the replay tests rely on that.
    EXPECT_EQ(MatchOutcomeWatch::difference(recorded, recorded), "");
    struct Case {
        const char* name;
        std::function<void(MatchLog::Outcome&)> change;
        const char* said;
    };
    // The expected words describe the replayed side: red keeps its 1, so blue's new goal reads
    // 1:1. Goals are numbered from 1 and seats from 0. nextafter moves a coordinate by the
    // smallest step a float can take, so this case fails if the comparison allows any tolerance.
    // Masking with 0x0F turns 0x13 into 0x03, which drops the ball's bit and leaves its position
    // as it was.
    const Case cases[] = {
        {"another score", [](MatchLog::Outcome& o) { o.blue = 1; }, "the score is 1:1"},
        {"a goal a frame later", [](MatchLog::Outcome& o) { o.goals[0].frame = 13; }, "goal 1 at frame 13"},
        {"a goal for the other team", [](MatchLog::Outcome& o) { o.goals[0].team = 2; }, "goal 1"},
        {"a goal more", [](MatchLog::Outcome& o) { o.goals.push_back({30, 2}); }, "goal 2 at frame 30"},
        {"a seat a hair away", [](MatchLog::Outcome& o) { o.positions[0][2] = std::nextafter(-2.0f, 0.0f); },
         "seat 0 ends at"},
        {"the ball gone", [](MatchLog::Outcome& o) { o.present &= 0x0F; }, "the ball ends at nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchLog::Outcome replayed = recorded;
        c.change(replayed);
        EXPECT_NE(MatchOutcomeWatch::difference(recorded, replayed).find(c.said), std::string::npos)
            << MatchOutcomeWatch::difference(recorded, replayed);
    }
}
