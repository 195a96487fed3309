/*
 * Keeps a team's players in joining order and refreshes them when the list changes. An entry can
 * turn null while still listed, so reads skip such entries, and adding or removing a player erases
 * them. Adding, removing and clearing all end in refreshPlayers, which updates the players before
 * teamStatusChanged goes out.
 */
#include "match/Team.h"

#include "match/Player.h"

#include <algorithm>

Team::Team(TeamID _id) { setId(_id); }

Team::~Team() {
    for (Player* p : players()) {
        // A player added to another team can still be listed here; its newer link must not be
        // cleared.
        if (p->myTeam() == this) {
            p->setTeam(nullptr);
        }
    }
}

InputArea Team::sideOf(TeamID _id) {
    switch (_id) {
    case TeamID::red: return InputArea::Left;
    case TeamID::blue: return InputArea::Right;
    case TeamID::none: break;
    }
    return InputArea::None;
}

void Team::setId(TeamID _id) {
    m_id = _id;
    teamInputArea = sideOf(_id);
}

std::vector<Player*> Team::players() const {
    std::vector<Player*> live;
    live.reserve(m_players.size());
    for (const auto& ref : m_players) {
        if (Player* p = ref.get()) {
            live.push_back(p);
        }
    }
    return live;
}

int Team::playerCount() const {
    return static_cast<int>(std::count_if(m_players.begin(), m_players.end(), [](const auto& r) { return r.get() != nullptr; }));
}

void Team::addPlayer(Player* p) {
    if (!p) {
        return;
    }
    dropDeadPlayers();
    // A player already listed keeps its place, but is still linked and refreshed.
    if (std::none_of(m_players.begin(), m_players.end(), [p](const auto& r) { return r.get() == p; })) {
        m_players.emplace_back(p);
    }
    p->setTeam(this);
    refreshPlayers();
}

void Team::removePlayer(const Player* p) {
    std::erase_if(m_players, [p](const auto& r) { return r.get() == p || r.get() == nullptr; });
    refreshPlayers();
}

void Team::RemoveAllPlayers() {
    m_players.clear();
    // The list is already empty, so no player is refreshed and just the event goes out.
    refreshPlayers();
}

void Team::refreshPlayers() {
    for (Player* p : players()) {
        p->refresh();
    }
    teamStatusChanged.raise();
}

bool Team::hasHumanPlayers() const {
    const auto live = players();
    return std::any_of(live.begin(), live.end(), [](const Player* p) { return !p->aiControlled(); });
}

void Team::dropDeadPlayers() {
    std::erase_if(m_players, [](const auto& r) { return r.get() == nullptr; });
}
