#pragma once
// A whole match as its inputs: which build played it, how it was set up, and per frame the time
// step, the four seats' buttons and the commands raised; then how it came out, so a replay can
// tell whether it went the same way. Only data and bytes: no engine, no game.
//
// Bytes, little-endian throughout:
//   "BBMATCH1"  u16 format  u8 n + n bytes build id
//   u8 origin  u32 seed  u32 match  4 x u32 random state as the match starts, 4 x u32 as the run
//   started  f64 physics time carried over
//   f32 physics step  u16 goal limit  4 x u8 seats  f64 longest match (simulated seconds)
//   u32 kick-off: the frame the match starts in (0 unless the log starts at the run's first)
//   i32 the player's count of game starts as the run came up (0 unless from the run's first)
//   u32 n + n x (u32 frames, f64 time step): the frames before the match, from the run's first
//   u32 frame count
//   per frame: u8 flags (bits 0-3 the seats' buttons, bit 4 a new f64 time step follows,
//     bit 5 u8 n (1..16) events follow: u8 kind, then i32 command, u8 seat, u8 from-pause or
//     nothing; bits 6-7 zero)
//   u16 red  u16 blue  u16 n + n x (u32 frame, u8 team)  u8 seats present  5 x 3 x f32 positions
//   u32 CRC-32 of everything before it
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct MatchLog {
    static constexpr std::uint16_t FORMAT = 2;
    static constexpr std::size_t MAX_BUILD_ID = 128;
    // About 77 hours at 60 frames a second.
    static constexpr std::uint32_t MAX_FRAMES = 1u << 24;
    static constexpr std::size_t MAX_EVENTS_PER_FRAME = 16;
    static constexpr std::size_t MAX_GOALS = 1000;
    static constexpr std::size_t MAX_BYTES = std::size_t{64} << 20;
    static constexpr int SEAT_COUNT = 4;
    static constexpr int BALL = 4; // index of the ball among the final positions

    // `seatScreen`: played from the seat screen and logged from the run's first frame, so the
    // joins and the driving about before the kick-off are in it too.
    enum class Origin : std::uint8_t { simulated = 0, played = 1, seatScreen = 2 };
    // Seat kinds as the scripted runs name them: empty, human, ai, ai2, idle.
    static constexpr std::uint8_t SEAT_KIND_COUNT = 5;

    struct Event {
        enum class Kind : std::uint8_t {
            command = 1,  // a command on the event bus (its number in `value`)
            suspend = 2,  // the app lost the focus
            takeOver = 3, // a person asked for the computer's seat `value`
            goalReplay = 4, // the goal replay asked for (`value` 1: from the pause screen)
            skipShow = 5,   // a seat's button skipped the goal replay
            seatPress = 6,  // seat `value`'s control pressed on the seat screen (join or leave)
            playPress = 7,  // the seat screen's play disc pressed
            computerSwitch = 8, // seat `value`'s computer-control switch pressed on the seat screen
        };
        std::uint32_t frame = 0;
        Kind kind = Kind::command;
        std::int32_t value = 0;
        friend bool operator==(const Event&, const Event&) = default;
    };
    struct Frame {
        double deltaTime = 0.0; // unscaled seconds
        std::uint8_t buttons = 0; // bit s: seat s's button down
        friend bool operator==(const Frame&, const Frame&) = default;
    };
    // Frames of one length in a row.
    struct Run {
        std::uint32_t frames = 0;
        double deltaTime = 0.0;
        friend bool operator==(const Run&, const Run&) = default;
    };
    struct Goal {
        std::uint32_t frame = 0;
        std::uint8_t team = 0; // 1 red, 2 blue
        friend bool operator==(const Goal&, const Goal&) = default;
    };
    struct Outcome {
        std::uint16_t red = 0;
        std::uint16_t blue = 0;
        std::vector<Goal> goals;
        std::uint8_t present = 0; // bit i: position i was there at the end
        std::array<std::array<float, 3>, 5> positions{};
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };

    std::string buildId;
    Origin origin = Origin::simulated;
    std::uint32_t seed = 0;
    std::uint32_t match = 1;
    std::array<std::uint32_t, 4> randomState{};
    // The generator as the run came up, before its first frame.
    std::array<std::uint32_t, 4> runRandomState{};
    double physicsCarry = 0.0;
    float physicsStep = 0.02f;
    std::uint16_t goalLimit = 5;
    std::array<std::uint8_t, 4> seats{};
    double maxMatchSeconds = 1800.0;
    // The frame lengths from the run's first frame up to the one the match starts in, when the
    // match came about without anyone's help (a quick match); empty otherwise.
    std::vector<Run> prelude;
    // For a log from the run's first frame: the index in `frames` of the frame the match starts in.
    std::uint32_t kickoff = 0;
    // And how many times the game had been started there, which decides the first-run tutorial.
    std::int32_t gameStarts = 0;
    // From the frame the match starts in (whose length is the last of the prelude's), or from the
    // run's first frame for a seat-screen log, to the frame it ends in.
    std::vector<Frame> frames;
    std::vector<Event> events; // in frame order
    Outcome outcome;

    friend bool operator==(const MatchLog&, const MatchLog&) = default;

    std::vector<std::uint8_t> encode() const;
    // nullopt with the reason in `error` for bytes that are not a whole, sound log. Never
    // allocates much more than the input's own size.
    static std::optional<MatchLog> decode(std::span<const std::uint8_t> _bytes, std::string& error);
    // Whether `_value` is a command a person (or a driver standing in for one) raises.
    static bool isRecordedCommand(std::int32_t _value);
};
