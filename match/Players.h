#pragma once
// Fills a seat: the player object from its template, put on its team, with its character.
#include <string_view>

class Player;

class Players {
public:
    Players() = delete;

    static constexpr std::string_view path = "Game/Player";

    // Seat _index (0..3): even seats play for red, odd seats for blue. Returns the new player,
    // or nullptr for a seat outside 0..3.
    static Player* createPlayer(int _index);
};
