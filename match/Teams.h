#pragma once
// The two teams, red then blue. They live for the whole run.
#include "match/Team.h"

#include <array>
#include <memory>

class Teams {
public:
    Teams() = delete;

    // Makes the two teams; called once at start-up. Called again it empties them and keeps the
    // same team objects, so a player's team stays valid.
    static void loadTeams();
    // Red or blue; nullptr (and an error line) for anything else. Loads the teams if needed.
    static Team* get(TeamID _id);
    static int getTotalPlayerCount();
    static bool areTeamsReadyToPlay();
    static bool anyHumanPlaying();

    static inline std::array<std::unique_ptr<Team>, 2> teams;
};
