#pragma once
// The game's clips by name. get("RefWhistle") renders assets/sounds/RefWhistle.json with the
// synthesiser (or reads RefWhistle.wav / RefWhistle.ogg) on first use and keeps it.
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::audio {

class AudioClips {
public:
    // The clip, or nullptr with one error line per missing name.
    static ClipPtr get(std::string_view name);
    // Adds or replaces a clip made in code.
    static void add(const std::string& name, ClipPtr clip);
    static bool contains(std::string_view name);

    // The folder with the recipes; by default "sounds" in the engine's assets folder.
    static void setRoot(std::filesystem::path folder);
    static std::filesystem::path root();

    // Forgets every clip (tests; a new root).
    static void clear();
};

} // namespace engine::audio
