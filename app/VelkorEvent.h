#pragma once
// Commands and notices on the event bus. The numbers are stored in buttons and dispatchers in the
// scenes, so they are fixed. Tutorial and Keybinding share 106: a Keybinding button raised on a
// screen that listens for Tutorial starts the tutorial.
#include <cstdint>
#include <string>

enum class VelkorEvent : std::int32_t {
    Default = 0,
    Back = 10,
    Forward = 20,
    InitiateStateChange = 30,
    StateChangeComplete = 40,
    Foo = 50,
    Bar = 60,
    PreGame = 101,
    Options = 102,
    Play = 103,
    Pause = 104,
    PostGame = 105,
    Tutorial = 106,
    Keybinding = 106,
    PlayerDeath = 201,
};

// The first enumerator's name for the value ("Tutorial" for 106); the number as text otherwise.
std::string velkorEventName(VelkorEvent _event);
