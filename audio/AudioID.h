#pragma once
// Every short sound of the game, by identifier. The numbers are stored in scene data and are not
// contiguous; an identifier's item slot in the effect group is its position in
// declaredAudioIds() minus one, so Default has none, ButtonPress is slot 0 and Missed slot 22.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

enum class AudioID : std::int32_t {
    Default = 0,
    ButtonPress = 1,
    ButtonRelease = 2,
    ButtonLocked = 3,
    Appear = 4,
    Toggle = 5,
    Attention = 6,
    TransitionIn = 7,
    TransitionOut = 8,
    SlamInScreen = 9,
    Bump1 = 20,
    Bump2 = 21,
    Bump3 = 22,
    Bump4 = 23,
    RefWhistle = 24,
    Cheer1 = 30,
    Cheer2 = 31,
    Cheer3 = 32,
    Cheer4 = 33,
    Goal = 34,
    Disappointment = 40,
    RobotWakeUp = 41,
    BallKick = 42,
    Missed = 43,
};

// The declared identifiers in ascending numeric order.
const std::array<AudioID, 24>& declaredAudioIds();
// The declared name ("RefWhistle"); the number as text for a value outside the list.
std::string audioIdName(AudioID _id);

// Compares and hashes identifiers by their integer value (the effect group's dictionary).
struct AudioIDEqualityComparer {
    static const AudioIDEqualityComparer Instance;

    bool operator()(AudioID _a, AudioID _b) const { return _a == _b; }
    std::size_t operator()(AudioID _id) const { return static_cast<std::size_t>(static_cast<std::uint32_t>(_id)); }
};
