#pragma once
// Who sits where in a scripted run (--quick-match, --simulate), and the one way those runs join
// seats: as presses on the pre-game screen's seat controls would.
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Player;

enum class SeatKind {
    empty,
    human, // joined, steered by a person
    ai,    // the main computer player
    ai2,   // the plainer alternative computer player
    idle,  // joined as a human who never presses
};
// The simulator's word for the same thing.
using SimSeat = SeatKind;

// One entry per seat 0 to 3.
using SeatPlan = std::array<SeatKind, 4>;

// "human", "ai", "ai2", "idle", "empty".
const char* seatKindName(SeatKind _kind);
bool anyJoined(const SeatPlan& _plan);
// "ai,ai2,idle,empty"
std::string seatPlanText(const SeatPlan& _plan);

// One word a seat, separated by commas; missing entries are empty. Each driver names the kinds it
// takes besides empty. A plan that joins nobody is refused, as the pre-game screen refuses to
// play with nobody joined. nullopt with the reason in `error`.
std::optional<SeatPlan> parseSeatPlan(std::string_view _text, std::initializer_list<SeatKind> _allowed,
                                      std::string& error);

// Joins one seat as its seat control would: the player joins, and a computer seat is handed to
// the computer (ai2 to the alternative one). nullptr for an empty seat or a failed join.
Player* joinSeat(int _seat, SeatKind _kind);
// Joins every seat of the plan that is not empty.
std::vector<Player*> joinSeats(const SeatPlan& _plan);
