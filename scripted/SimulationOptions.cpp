/*
 * Checks the texts given for a simulation and turns them into numbers and seats. Each parser
 * writes its output only after every check has passed, so a refused text leaves the caller's
 * earlier value or default in place and puts the reason in the error string.
 */
#include "scripted/SimulationOptions.h"

#include "match/VictoryCondition.h"
#include "util/StringTools.h"

#include <charconv>
#include <cmath>

namespace {

template <class T>
bool parseWhole(std::string_view text, T& out) {
    // from_chars stops at the first character that does not fit, so the end check refuses "12x",
    // and the error code refuses a number too large for T. Leading spaces and a plus sign are
    // refused too.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

} // namespace

// The leading :: picks the free function; without it the name would find this member.
bool SimulationOptions::anyJoined() const { return ::anyJoined(seats); }

std::string SimulationOptions::seatsText() const { return seatPlanText(seats); }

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
    // Being unsigned, the type makes from_chars refuse a minus sign, so "-1" does not wrap round
    // to a large seed.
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
    // from_chars also reads "inf" and "nan" into a double. NaN would pass both range comparisons,
    // so isfinite has to refuse it.
    if (!parseWhole(_text, s) || !std::isfinite(s) || s <= 0.0 || s > MAX_MATCH_SECONDS_LIMIT) {
        error = "the longest match is a number of seconds above 0 (at most 1e7)";
        return false;
    }
    _out = s;
    return true;
}

bool SimulationOptions::parseSeats(std::string_view _text, std::array<SimSeat, 4>& _out, std::string& error) {
    // Human is not among the allowed kinds, so a simulated seat cannot wait for a person.
    const std::optional<SeatPlan> plan = parseSeatPlan(_text, {SeatKind::ai, SeatKind::ai2, SeatKind::idle}, error);
    if (!plan) {
        return false;
    }
    _out = *plan;
    return true;
}
