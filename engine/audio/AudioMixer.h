#pragma once
// Mixer groups (Master, Music, Effects, Crowd ...) with volumes, and named snapshots that set
// every group's volume. Moving to a snapshot can glide over a time in real seconds, so a mood
// change still completes while the game is paused.
//
// JSON form (AudioMixer::load):
//   { "groups": [ {"name": "Music", "parent": "Master", "volume": 0.8}, ... ],
//     "snapshots": { "Menu": {"Music": 1.0, "Crowd": 0.0}, "InGame": {...} },
//     "start": "Menu" }
// A snapshot that does not name a group puts it back to the group's own volume.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

class AudioMixer {
public:
    static constexpr const char* kMaster = "Master";

    AudioMixer();

    // Adds a group (or redefines it). The parent must exist; unknown parents mean Master.
    void addGroup(const std::string& name, const std::string& parent = kMaster, float volume = 1.0f);
    bool hasGroup(std::string_view name) const;
    std::vector<std::string> groupNames() const;

    // Sets a group's volume at once, stopping any glide of that group.
    void setVolume(std::string_view group, float volume);
    // The group's own volume (0..1); 0 for unknown groups.
    float volume(std::string_view group) const;
    // The group's volume times all its parents'; an unknown or empty group plays as Master.
    float effectiveVolume(std::string_view group) const;

    void addSnapshot(const std::string& name, std::map<std::string, float> volumes);
    bool hasSnapshot(std::string_view name) const;
    // Glides every group to the snapshot's volume over `seconds` (<= 0: at once). An unknown
    // snapshot logs a warning and changes nothing.
    bool transitionTo(std::string_view snapshot, float seconds);
    const std::string& currentSnapshot() const { return m_current; }
    bool isTransitioning() const { return m_transition.active; }

    // Advances a glide by real seconds.
    void update(float realSeconds);

    // Replaces groups and snapshots from JSON; bad entries are skipped with a warning.
    void load(const nlohmann::json& json);
    // The same from a file; false (and an error line) if it cannot be read.
    bool loadFile(const std::filesystem::path& file);

private:
    struct Group {
        std::string name;
        std::string parent;
        float defaultVolume = 1.0f;
        float volume = 1.0f;
        float from = 1.0f;
        float to = 1.0f;
        bool gliding = false;
    };
    struct Transition {
        bool active = false;
        float elapsed = 0.0f;
        float duration = 0.0f;
    };

    Group* find(std::string_view name);
    const Group* find(std::string_view name) const;

    std::vector<Group> m_groups;
    std::map<std::string, std::map<std::string, float>, std::less<>> m_snapshots;
    std::string m_current;
    Transition m_transition;
};

} // namespace engine::audio
