#pragma once
// Stand-in front end, part 3 of 3: what the match screen once showed, kept as a view only (the
// match screen draws its own scores and banners now): the score (red, blue), "Ready?" and "GO!"
// around each kick-off, a "GOAL!" banner in the scorer's colour while the goal text of the round
// end lasts, and the winner banner once the match is decided.
#include "match/TeamID.h"
#include "scripted/MatchCycle.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include <optional>

namespace engine {
class UiDrawList;
}

class ScoreOverlay : public engine::Component {
public:
    // The goal banner goes with the round's goal text; this long at most (real time).
    static constexpr float GOAL_BANNER_SECONDS = 2.5f;
    static constexpr float GO_SECONDS = 0.8f;

    struct View {
        int red = 0;
        int blue = 0;
        int goalLimit = 5;
        bool ready = false;          // waiting for kick-off
        float goAge = -1.0f;         // seconds since kick-off while "GO!" shows, else < 0
        TeamID goalBy = TeamID::none; // the team whose goal banner shows
        float goalAge = 0.0f;
        std::optional<MatchCycle::WinnerBanner> winner;
        float time = 0.0f;
    };

    View currentView() const;
    static void draw(engine::UiDrawList& _ui, glm::vec2 _screen, const View& _view);

    void awake() override;
    void start() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "ScoreOverlay"; }

private:
    void onGameStarted();
    void onPreRound();
    void onRoundStarted();
    void onScoresChanged();
    void onGoalTextEnd();
    void subscribe();
    void unsubscribe();

    engine::Ref<MatchCycle> m_cycle;
    int m_red = 0;
    int m_blue = 0;
    bool m_waitingForKickOff = false;
    double m_kickOffAt = -1.0;
    TeamID m_goalBy = TeamID::none;
    double m_goalAt = -1.0;
};
