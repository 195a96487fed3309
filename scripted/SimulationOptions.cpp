#include "scripted/SimulationOptions.h"

#include "match/VictoryCondition.h"
#include "util/StringTools.h"

#include <charconv>
#include <cmath>

namespace {

template <class T>
bool parseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

} // namespace

const char* simSeatName(SimSeat _seat) {
    switch (_seat) {
    case SimSeat::ai: return "ai";
    case SimSeat::ai2: return "ai2";
    case SimSeat::idle: return "idle";
    case SimSeat::empty: break;
    }
    return "empty";
}

bool SimulationOptions::anyJoined() const {
    for (SimSeat seat : seats) {
        if (seat != SimSeat::empty) {
            return true;
        }
    }
    return false;
}

std::string SimulationOptions::seatsText() const {
    std::string text;
    for (SimSeat seat : seats) {
        text += (text.empty() ? "" : ",") + std::string(simSeatName(seat));
    }
    return text;
}

bool SimulationOptions::parseMatches(std::string_view _text, int& _out, std::string& error) {
    int n = 0;
    if (!parseWhole(_text, n) || n < 1 || n > MAX_MATCHES) {
        error = "the number of matches is a whole number from 1 to " + std::to_string(MAX_MATCHES);
        return false;
    }
    _out = n;
    return true;
}

bool SimulationOptions::parseSeed(std::string_view _text, std::uint32_t& _out, std::string& error) {
    std::uint32_t s = 0;
    if (!parseWhole(_text, s)) {
        error = "the seed is a whole number from 0 to 4294967295";
        return false;
    }
    _out = s;
    return true;
}

bool SimulationOptions::parseGoalLimit(std::string_view _text, int& _out, std::string& error) {
    int n = 0;
    if (!parseWhole(_text, n) || n < VictoryCondition::DEFAULT_GOAL_MIN || n > VictoryCondition::DEFAULT_GOAL_MAX) {
        error = "the goal limit is a whole number from " + std::to_string(VictoryCondition::DEFAULT_GOAL_MIN) +
                " to " + std::to_string(VictoryCondition::DEFAULT_GOAL_MAX);
        return false;
    }
    _out = n;
    return true;
}

bool SimulationOptions::parseMaxMatchSeconds(std::string_view _text, double& _out, std::string& error) {
    double s = 0.0;
    if (!parseWhole(_text, s) || !std::isfinite(s) || s <= 0.0 || s > MAX_MATCH_SECONDS_LIMIT) {
        error = "the longest match is a number of seconds above 0 (at most 1e7)";
        return false;
    }
    _out = s;
    return true;
}

bool SimulationOptions::parseSeats(std::string_view _text, std::array<SimSeat, 4>& _out, std::string& error) {
    std::array<SimSeat, 4> seats{SimSeat::empty, SimSeat::empty, SimSeat::empty, SimSeat::empty};
    std::size_t seat = 0;
    std::string_view rest = _text;
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view word = StringTools::trim(rest.substr(0, comma));
        if (seat >= seats.size()) {
            error = "there are four seats; \"" + std::string(_text) + "\" names more";
            return false;
        }
        if (word == "ai") {
            seats[seat] = SimSeat::ai;
        } else if (word == "ai2") {
            seats[seat] = SimSeat::ai2;
        } else if (word == "idle") {
            seats[seat] = SimSeat::idle;
        } else if (word == "empty" || word.empty()) {
            seats[seat] = SimSeat::empty;
        } else {
            error = "seat " + std::to_string(seat) + ": \"" + std::string(word) + "\" is not ai, ai2, idle or empty";
            return false;
        }
        ++seat;
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    SimulationOptions probe;
    probe.seats = seats;
    if (!probe.anyJoined()) {
        error = "nobody joined: a match needs at least one seat that is ai, ai2 or idle";
        return false;
    }
    _out = seats;
    return true;
}
