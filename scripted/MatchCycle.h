#pragma once
// Stand-in front end, part 1 of 2 (with ScoreOverlay): the winner banner's timing on the
// end-game screen until the real match screen shows it. Seats, kick-off, the back key, pause,
// the end-game wait and the post-game screen belong to the seat screen and the states.
//
// Scripted runs (--simulate, --quick-match) drive the states themselves: there the whole stand-in
// front end stays switched off and touches nothing.
#include "match/TeamID.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>

class MatchCycle : public engine::Component {
public:
    // How long the winner banner stays before the seats come back (real time).
    static constexpr float WINNER_BANNER_SECONDS = 4.0f;

    // False in scripted runs; the stand-in front end then does nothing at all.
    static bool isWanted();
    static bool inMatch();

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
};
