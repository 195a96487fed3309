#pragma once
// The game's clips by name. get("RefWhistle") reads assets/sounds/RefWhistle.json into a deferred
// synthesised clip (or reads RefWhistle.wav / RefWhistle.ogg) on first use and keeps it; the
// synthesiser runs when the clip is first played, or earlier on the render-ahead workers.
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

    // With workers > 0, clips known now and those loaded later are rendered on that many worker
    // threads (a game with a sound device turns this on); 0 stops and joins them.
    static void setRenderAhead(int workers);
    // Hands a clip that let its samples go back to the workers, to be rendered again (at once,
    // here, when no workers run).
    static void renderAgain(const ClipPtr& clip);
    // Blocks until the workers have rendered everything handed to them so far.
    static void waitForRenderAhead();
};

} // namespace engine::audio
