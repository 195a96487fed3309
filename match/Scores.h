#pragma once
// The two teams' goal counts for the current match. Reset at every match start.
#include "match/TeamID.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <map>
#include <string>

class Scores : public engine::Component {
public:
    static inline engine::Event<> scoresResetEvent;
    // A goal counted; the match ends the round on it.
    static inline engine::Event<> scoresChangedEvent;
    // Exactly the keys red and blue.
    static inline std::map<TeamID, int> scores{{TeamID::red, 0}, {TeamID::blue, 0}};

    // One more for the team, then scoresChangedEvent. A goal for none is ignored with a warning.
    void onGoalTrigger(TeamID _teamId);
    static void ResetScores();
    static int getScore(TeamID _teamId);
    // "2-1": red, then blue.
    static std::string getScoreString();
    // The first of red, blue whose count equals the target exactly; none if neither.
    static TeamID anyTeamAt(int _targetScore);

    void awake() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "Scores"; }

private:
    void resetOnGameStart() { ResetScores(); }
};
