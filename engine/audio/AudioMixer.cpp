/*
 * Keeps a flat list of volume groups linked by parent name, and works out how loud a group plays
 * by multiplying up that chain. Snapshots store target volumes; transitionTo() records a start and
 * an end for each group, and update() moves the volumes between them until the shared transition
 * is done. Groups have to exist before the children and snapshots that name them, which is also
 * the order load() follows.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine::audio {
namespace {

// NaN and infinity become full volume, so they never reach the products or the glides.
float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

} // namespace

// Master is the first element from here on; load() relies on that when it erases everything behind
// it.
AudioMixer::AudioMixer() { m_groups.push_back(Group{kMaster, "", 1.0f, 1.0f, 1.0f, 1.0f, false}); }

void AudioMixer::addGroup(const std::string& name, const std::string& parent, float volume) {
    if (name.empty()) {
        log::warning("audio mixer: a group needs a name");
        return;
    }
    std::string parentName = parent;
    // Master is kept without a parent, which is what ends the walk in effectiveVolume().
    if (name == kMaster) {
        parentName.clear();
    } else if (parentName.empty() || !find(parentName) || parentName == name) {
        // An empty parent falls back to Master silently; an unknown one, or the group itself, is
        // worth a warning.
        if (!parentName.empty() && parentName != kMaster) {
            log::warning("audio mixer: group \"" + name + "\" has unknown parent \"" + parent + "\"; using Master");
        }
        parentName = kMaster;
    }
    const float v = clampVolume(volume);
    if (Group* g = find(name)) {
        g->parent = parentName;
        // Redefining a group also replaces the volume it returns to when a snapshot does not name
        // it.
        g->defaultVolume = g->volume = v;
        g->gliding = false;
        return;
    }
    m_groups.push_back(Group{name, parentName, v, v, v, v, false});
}

bool AudioMixer::hasGroup(std::string_view name) const { return find(name) != nullptr; }

std::vector<std::string> AudioMixer::groupNames() const {
    std::vector<std::string> names;
    for (const auto& g : m_groups) names.push_back(g.name);
    return names;
}

void AudioMixer::setVolume(std::string_view group, float volume) {
    Group* g = find(group);
    if (!g) {
        log::warning("audio mixer: no group \"" + std::string(group) + "\"");
        return;
    }
    // defaultVolume stays as it was, so the next snapshot that leaves this group out undoes the
    // change.
    g->volume = clampVolume(volume);
    g->gliding = false;
}

float AudioMixer::volume(std::string_view group) const {
    const Group* g = find(group);
    return g ? g->volume : 0.0f;
}

// With Crowd at 0.5 under Effects at 0.8 under Master at 1.0, Crowd plays at 0.4. The number of
// groups caps the walk, so it ends even if redefined groups name each other as parent.
float AudioMixer::effectiveVolume(std::string_view group) const {
    const Group* g = find(group.empty() ? std::string_view(kMaster) : group);
    if (!g) g = find(kMaster);
    float v = 1.0f;
    // Parents always exist before their children, so the walk ends at Master.
    for (int depth = 0; g && depth < static_cast<int>(m_groups.size()); ++depth) {
        v *= g->volume;
        g = g->parent.empty() ? nullptr : find(g->parent);
    }
    return v;
}

void AudioMixer::addSnapshot(const std::string& name, std::map<std::string, float> volumes) {
    for (auto it = volumes.begin(); it != volumes.end();) {
        // Unknown groups are dropped now, not at the transition, so a group added later is not
        // picked up by this snapshot.
        if (!find(it->first)) {
            log::warning("audio mixer: snapshot \"" + name + "\" names unknown group \"" + it->first + "\"");
            it = volumes.erase(it);
        } else {
            it->second = clampVolume(it->second);
            ++it;
        }
    }
    m_snapshots[name] = std::move(volumes);
}

bool AudioMixer::hasSnapshot(std::string_view name) const { return m_snapshots.find(name) != m_snapshots.end(); }

bool AudioMixer::transitionTo(std::string_view snapshot, float seconds) {
    const auto it = m_snapshots.find(snapshot);
    if (it == m_snapshots.end()) {
        log::warning("audio mixer: no snapshot \"" + std::string(snapshot) + "\"");
        return false;
    }
    m_current = it->first;
    for (auto& g : m_groups) {
        const auto target = it->second.find(g.name);
        // Starting from the present volume lets a new transition take over in mid-glide without a
        // jump.
        g.from = g.volume;
        g.to = target != it->second.end() ? target->second : g.defaultVolume;
        g.gliding = true;
    }
    m_transition = Transition{true, 0.0f, std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f};
    // With no duration this puts the targets in place before returning; otherwise it leaves the
    // volumes at their start.
    update(0.0f);
    return true;
}

void AudioMixer::update(float realSeconds) {
    if (!m_transition.active) return;
    m_transition.elapsed += std::max(0.0f, realSeconds);
    // Gliding from 0.2 to 1.0 over 2 seconds, after 0.5 seconds u is 0.25 and the volume 0.2 + 0.8
    // * 0.25 = 0.4.
    const float u = m_transition.duration > 0.0f ? std::min(1.0f, m_transition.elapsed / m_transition.duration) : 1.0f;
    for (auto& g : m_groups) {
        // A group set by hand during the transition has left the glide and keeps its volume.
        if (g.gliding) g.volume = g.from + (g.to - g.from) * u;
        if (u >= 1.0f) g.gliding = false;
    }
    if (u >= 1.0f) m_transition.active = false;
}

void AudioMixer::load(const nlohmann::json& json) {
    // The old settings go before the JSON is looked at, so anything but an object leaves Master
    // alone at full volume, with no snapshots.
    m_groups.erase(m_groups.begin() + 1, m_groups.end());
    m_groups.front().volume = m_groups.front().defaultVolume = 1.0f;
    m_snapshots.clear();
    m_current.clear();
    m_transition = {};
    if (!json.is_object()) {
        log::warning("audio mixer: settings are not a JSON object");
        return;
    }
    if (const auto groups = json.find("groups"); groups != json.end() && groups->is_array()) {
        for (const auto& g : *groups) {
            if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
                log::warning("audio mixer: a group without a name is skipped");
                continue;
            }
            const std::string parent = g.contains("parent") && g["parent"].is_string() ? g["parent"].get<std::string>() : kMaster;
            const float volume = g.contains("volume") && g["volume"].is_number() ? g["volume"].get<float>() : 1.0f;
            // Entries are added in file order, so a parent listed after its child counts as
            // unknown. An entry named Master sets Master's own volume.
            addGroup(g["name"].get<std::string>(), parent, volume);
        }
    }
    if (const auto snapshots = json.find("snapshots"); snapshots != json.end() && snapshots->is_object()) {
        for (const auto& [name, values] : snapshots->items()) {
            // A snapshot whose value is not an object stays empty, and an empty snapshot returns
            // every group to its default volume.
            std::map<std::string, float> volumes;
            if (values.is_object()) {
                for (const auto& [group, v] : values.items()) {
                    if (v.is_number()) volumes[group] = v.get<float>();
                    else log::warning("audio mixer: snapshot \"" + name + "\": volume of \"" + group + "\" is not a number");
                }
            }
            addSnapshot(name, std::move(volumes));
        }
    }
    if (const auto start = json.find("start"); start != json.end() && start->is_string()) {
        // This comes last because it needs both groups and snapshots; the zero time applies it at
        // once.
        transitionTo(start->get<std::string>(), 0.0f);
    }
}

bool AudioMixer::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    // The flags make a syntax error give a discarded value instead of an exception, and allow
    // comments in the file. A failure returns before load(), so the present settings survive.
    nlohmann::json json = in ? nlohmann::json::parse(in, nullptr, false, true) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (json.is_discarded()) {
        log::error("audio mixer: cannot read " + file.string());
        return false;
    }
    load(json);
    return true;
}

// The pointer goes into m_groups and is good only until a group is added or erased.
AudioMixer::Group* AudioMixer::find(std::string_view name) {
    for (auto& g : m_groups) {
        if (g.name == name) return &g;
    }
    return nullptr;
}

const AudioMixer::Group* AudioMixer::find(std::string_view name) const {
    for (const auto& g : m_groups) {
        if (g.name == name) return &g;
    }
    return nullptr;
}

} // namespace engine::audio
