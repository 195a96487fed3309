/*
 * Owns the two team objects and answers questions about both together. They are made as a pair, so
 * an empty first slot means that neither exists yet, and get then loads them. The constants at the
 * end tie loadTeams to a start-up step and areTeamsReadyToPlay to a state query.
 */
#include "match/Teams.h"

#include "app/StartupPlaceholders.h"
#include "app/StateLinks.h"

#include "engine/core/Log.h"

#include <string>

void Teams::loadTeams() {
    if (!teams[0]) {
        teams[0] = std::make_unique<Team>(TeamID::red);
        teams[1] = std::make_unique<Team>(TeamID::blue);
        return;
    }
    teams[0]->setId(TeamID::red);
    teams[1]->setId(TeamID::blue);
    teams[0]->RemoveAllPlayers();
    teams[1]->RemoveAllPlayers();
}

Team* Teams::get(TeamID _id) {
    if (_id != TeamID::red && _id != TeamID::blue) {
        engine::log::error("no team for id " + std::to_string(static_cast<int>(_id)));
        return nullptr;
    }
    if (!teams[0]) {
        loadTeams();
    }
    // Ids start at 1, slots at 0: red is slot 0, blue slot 1.
    return teams[static_cast<std::size_t>(_id) - 1].get();
}

int Teams::getTotalPlayerCount() { return get(TeamID::red)->playerCount() + get(TeamID::blue)->playerCount(); }

bool Teams::areTeamsReadyToPlay() { return getTotalPlayerCount() > 0; }

bool Teams::anyHumanPlaying() { return get(TeamID::red)->hasHumanPlayers() || get(TeamID::blue)->hasHumanPlayers(); }

const startup::Provided teamsAtStartUp{startup::Step::teams, &Teams::loadTeams};
const statelinks::ProvidedQuery teamsForStates{statelinks::Query::teamsHoldAPlayer, &Teams::areTeamsReadyToPlay};
