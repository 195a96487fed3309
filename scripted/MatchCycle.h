#pragma once
// Stand-in front end, part 1 of 3 (with JoinScreen and ScoreOverlay): the match cycle a normal
// run needs until the real menu screens exist. Kick-off from the seat screen (a computer takes
// a seat of an empty team so there is an opponent), the winner banner on the end-game screen,
// and the seats back with everyone still joined when the pre-game screen returns. The back key,
// pause, the end-game wait and the post-game screen belong to the states themselves.
//
// Scripted runs (--simulate, --quick-match) drive the states themselves: there the whole stand-in
// front end stays switched off and touches nothing.
#include "match/TeamID.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

class Player;

class MatchCycle : public engine::Component {
public:
    static constexpr int SEAT_COUNT = 4;
    // How long the winner banner stays before the seats come back (real time).
    static constexpr float WINNER_BANNER_SECONDS = 4.0f;

    // False in scripted runs; the stand-in front end then does nothing at all.
    static bool isWanted();
    // Start-up is done and the pitch is up, so seats can be joined.
    static bool isGameReady();
    static bool onSeatScreen();
    static bool inMatch();

    // The live player of a seat (0..3), or nullptr.
    static Player* playerInSeat(int _seat);
    static bool anyoneJoined();
    // The seat a computer player takes at kick-off because its team is empty while the other
    // team has players; -1 when no computer is needed.
    static int seatForComputerOpponent();

    // On the seat screen with someone joined: adds the computer opponent if one is needed and
    // enters play. False (nothing happens) otherwise.
    bool startMatch();
    // Back to the seat screen from a match; leaving the match states clears the match.
    void leaveMatch();

    struct WinnerBanner {
        TeamID winner = TeamID::none;
        float age = 0.0f; // seconds since the match was decided
    };
    // While the decided match waits for the seats to come back.
    std::optional<WinnerBanner> winnerBanner() const;

    void awake() override;
    void start() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "MatchCycle"; }

private:
    void hookStates();
    void unhookStates();
    void onMatchDecided();
    void onBackInMenus();

    bool m_hooked = false;
    TeamID m_winner = TeamID::none;
    double m_decidedAt = -1.0;
    // Computer players added at kick-off; they leave again when the seats come back.
    std::vector<engine::Ref<Player>> m_computerOpponents;
};
