#pragma once
// What `bumpball --simulate` plays: how many matches, the seed, the goal limit, who sits in
// each seat and how long a match may run before it counts as unfinished.
#include "scripted/SeatPlan.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SimulationOptions {
    static constexpr int MAX_MATCHES = 1000000;
    static constexpr double MAX_MATCH_SECONDS_LIMIT = 1.0e7;

    int matches = 1;
    std::uint32_t seed = 1;
    int goalLimit = 5;
    SeatPlan seats{SeatKind::ai, SeatKind::ai, SeatKind::ai, SeatKind::ai};
    double maxMatchSeconds = 1800.0;

    bool anyJoined() const;
    // "ai,ai2,idle,empty"
    std::string seatsText() const;

    // Each returns false with the reason in `error` when the text is not acceptable.
    static bool parseMatches(std::string_view _text, int& _out, std::string& error);
    static bool parseSeed(std::string_view _text, std::uint32_t& _out, std::string& error);
    static bool parseGoalLimit(std::string_view _text, int& _out, std::string& error);
    static bool parseMaxMatchSeconds(std::string_view _text, double& _out, std::string& error);
    // One entry per seat 0 to 3, separated by commas; missing entries are empty. A spec that
    // joins nobody is refused, as the pre-game screen refuses to play with nobody joined.
    static bool parseSeats(std::string_view _text, std::array<SimSeat, 4>& _out, std::string& error);
};
