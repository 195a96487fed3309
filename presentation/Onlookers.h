#pragma once
// Whether anybody watches the pitch. A run that draws nothing (the match simulator) says nobody
// does; the pitch's decorations (corner flags, the blimp and its propeller) and the match camera
// then stand still. Nothing in play reads them, and the blimp draws from a generator of its own.
class Onlookers {
public:
    static void setWatching(bool on);
    static bool watching();
};
