#pragma once
// The app's states. The numbers are stored in scene data (state-bound components), so they are
// fixed.
#include <cstdint>
#include <string>

enum class GameStateID : std::int32_t {
    PreGame = 0,
    Options = 10,
    KeybindState = 11,
    Tutorial = 15,
    Play = 20,
    Pause = 30,
    Resuming = 31,
    PostGame = 40,
    EndGameWait = 50,
    AnyMenuState = 60,
    AnyGameState = 70,
    DevOptions = 666,
};

// The enumerator's name ("PreGame"); the number as text for a value outside the list.
std::string gameStateName(GameStateID _id);
