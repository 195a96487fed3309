#pragma once
// Places characters on the pitch's spawn markers.
class BaseCharacter;
class PlayerSpawnPoint;

class PlayerSpawner {
public:
    PlayerSpawner() = delete;

    // The marker at list position _playerIndex of the sorted markers; nullptr (and an error
    // line) when the pitch has no such marker.
    static PlayerSpawnPoint* getSpawnposition(int _playerIndex);
    // A copy of the chosen character template on the seat's marker.
    static BaseCharacter* createCharacter(int _playerIndex);
};
