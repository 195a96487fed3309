#pragma once
// The game's moods as mixer snapshots ("Menu", "InGame", "PenaltyArea", ...), defined in
// assets/audio/Mixer.json and loaded by the audio manager at start-up.
#include <string_view>

class MixerSnapshots {
public:
    MixerSnapshots() = delete;

    // Glides the live mixer to the snapshot over `_seconds` of real time. No sound system, or an
    // empty name, changes nothing; an unknown name logs a warning.
    static void transitionTo(std::string_view _snapshot, float _seconds);
    // The snapshot last moved to ("" before any).
    static std::string_view current();
    // Reads the groups and snapshots from a file under the assets folder; false if it cannot be
    // read. Without a sound system there is nothing to load into, which is fine.
    static bool load(std::string_view _file);
};
