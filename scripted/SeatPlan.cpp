/*
 * Turns a comma-separated seat text into a four-seat plan and then into joined players. A driver
 * first calls parseSeatPlan with the kinds it takes, which also words the refusals, and later
 * hands the accepted plan to joinSeats, which passes each seat to joinSeat. The same names from
 * seatKindName serve reading, printing and error texts, so a printed plan can be read again
 * wherever its kinds are allowed.
 */
#include "scripted/SeatPlan.h"

#include "ai/CharacterAIOmbrix.h"
#include "match/Player.h"
#include "match/Players.h"
#include "menus/PlayerSelectScript.h"
#include "util/StringTools.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace {

// parseSeatPlan looks words up by walking this list, so a kind missing here could not be typed in
// a plan even if a driver allowed it.
constexpr SeatKind ALL_KINDS[] = {SeatKind::empty, SeatKind::human, SeatKind::ai, SeatKind::ai2, SeatKind::idle};

// "human, ai or empty"
std::string choices(std::initializer_list<SeatKind> _kinds, bool _withEmpty) {
    std::vector<std::string> names;
    for (SeatKind kind : _kinds) {
        names.emplace_back(seatKindName(kind));
    }
    if (_withEmpty) {
        names.emplace_back(seatKindName(SeatKind::empty));
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The test for the first name comes before the one for the last, so a single name gets no
        // separator. Kinds ai, ai2 and idle with empty give "ai, ai2, idle or empty".
        text += (i == 0 ? "" : (i + 1 == names.size() ? " or " : ", ")) + names[i];
    }
    return text;
}

// Swaps the player's computer steering for the other component. The new one takes over the current
// aiControlled state, and characterAI points to it before setup runs.
void useAlternativeAi(Player& _player) {
    CharacterAI* old = _player.characterAI.get();
    auto* alternative = _player.gameObject().addComponent<CharacterAIOmbrix>();
    alternative->setEnabled(_player.aiControlled());
    if (old && old != alternative) {
        old->setEnabled(false);
        engine::destroy(old);
    }
    _player.characterAI = alternative;
    alternative->setup(_player.character());
}

} // namespace

const char* seatKindName(SeatKind _kind) {
    switch (_kind) {
    case SeatKind::human: return "human";
    case SeatKind::ai: return "ai";
    case SeatKind::ai2: return "ai2";
    case SeatKind::idle: return "idle";
    // Leaves the switch for the shared return, which also answers for a value outside the enum.
    case SeatKind::empty: break;
    }
    return "empty";
}

bool anyJoined(const SeatPlan& _plan) {
    for (SeatKind seat : _plan) {
        if (seat != SeatKind::empty) {
            return true;
        }
    }
    return false;
}

std::string seatPlanText(const SeatPlan& _plan) {
    std::string text;
    for (SeatKind seat : _plan) {
        // An empty text marks the first seat reliably because no kind has an empty name.
        text += (text.empty() ? "" : ",") + std::string(seatKindName(seat));
    }
    return text;
}

std::optional<SeatPlan> parseSeatPlan(std::string_view _text, std::initializer_list<SeatKind> _allowed,
                                      std::string& error) {
    SeatPlan plan{SeatKind::empty, SeatKind::empty, SeatKind::empty, SeatKind::empty};
    std::size_t seat = 0;
    std::string_view rest = _text;
    for (;;) {
        const std::size_t comma = rest.find(',');
        // Without a further comma the position is npos and substr takes all that is left.
        // "ai,,idle" gives ai, empty, idle and, for the seat never named, empty.
        const std::string_view word = StringTools::trim(rest.substr(0, comma));
        // Checked before plan[seat] is written. A comma after the fourth word already opens a
        // fifth entry, so "ai,ai,ai,ai," is refused.
        if (seat >= plan.size()) {
            error = "there are four seats; \"" + std::string(_text) + "\" names more";
            return std::nullopt;
        }
        std::optional<SeatKind> kind;
        if (word.empty()) {
            kind = SeatKind::empty;
        }
        for (SeatKind k : ALL_KINDS) {
            // Empty may be spelled out whatever the driver allows. A real kind the driver does not
            // take ends in the same error as a misspelt word.
            const bool allowed = k == SeatKind::empty || std::find(_allowed.begin(), _allowed.end(), k) != _allowed.end();
            if (allowed && word == seatKindName(k)) {
                kind = k;
            }
        }
        if (!kind) {
            error = "seat " + std::to_string(seat) + ": \"" + std::string(word) + "\" is not " + choices(_allowed, true);
            return std::nullopt;
        }
        plan[seat] = *kind;
        ++seat;
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    // Also catches an empty text, which reads as one empty seat.
    if (!anyJoined(plan)) {
        error = "nobody joined: a match needs at least one seat that is " + choices(_allowed, false);
        return std::nullopt;
    }
    return plan;
}

Player* joinSeat(int _seat, SeatKind _kind) {
    if (_kind == SeatKind::empty) {
        return nullptr;
    }
    // As a press on the seat's control would; a game without the seat screen joins directly.
    Player* player = nullptr;
    if (PlayerSelectScript* control = PlayerSelectScript::ofSeat(_seat)) {
        // A seat that already has a player is not pressed again. The player is read back after the
        // press, so a press that joined nobody ends as nullptr.
        if (!control->player()) {
            control->Ui_Onclick();
        }
        player = control->player();
    } else {
        player = Players::createPlayer(_seat);
    }
    if (!player) {
        return nullptr;
    }
    if (_kind == SeatKind::ai2) {
        // Done before setAiControlled, so that call already finds the alternative component in
        // characterAI.
        useAlternativeAi(*player);
    }
    if (_kind == SeatKind::ai || _kind == SeatKind::ai2) {
        player->setAiControlled(true);
    }
    return player;
}

std::vector<Player*> joinSeats(const SeatPlan& _plan) {
    std::vector<Player*> joined;
    for (int i = 0; i < static_cast<int>(_plan.size()); ++i) {
        // Seats without a player are left out, so an index in the result is not a seat number: for
        // "empty,ai" the first entry is seat 1's player.
        if (Player* p = joinSeat(i, _plan[static_cast<std::size_t>(i)])) {
            joined.push_back(p);
        }
    }
    return joined;
}
