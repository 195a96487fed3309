#pragma once
// One side of the match and the players on it, in joining order. A player alone in its team
// gets the team's half of the screen; two players get a quarter each.
#include "input/InputArea.h"
#include "match/TeamID.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

class Player;

class Team {
public:
    // After any change of any team's player list.
    static inline engine::Event<> teamStatusChanged;

    explicit Team(TeamID _id);
    // Its players forget it (a tutorial's own teams come and go).
    ~Team();
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;

    // The team's whole side: Left for red, Right for blue, None otherwise.
    InputArea teamInputArea = InputArea::None;

    TeamID id() const { return m_id; }
    void setId(TeamID _id);

    // Live players in joining order.
    std::vector<Player*> players() const;
    int playerCount() const;

    void addPlayer(Player* p);
    void removePlayer(const Player* p);
    void RemoveAllPlayers();
    // Gives every player its area again, then raises teamStatusChanged.
    void refreshPlayers();
    bool hasHumanPlayers() const;

    static InputArea sideOf(TeamID _id);

private:
    void dropDeadPlayers();

    TeamID m_id;
    std::vector<engine::Ref<Player>> m_players;
};
