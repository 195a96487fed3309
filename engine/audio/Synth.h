#pragma once
// The game's sound maker: renders recipes (JSON, see assets/sounds/README.md) into clips.
// Mono, 44.1 kHz, peak-normalised so nothing clips; the same recipe and seed always give the
// same samples.
#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::audio {

class Synth {
public:
    static ClipPtr render(const nlohmann::json& recipe, std::string name = "synth");
    static ClipPtr render(const Recipe& recipe);
    // A deferred clip: its length now, its samples the first time they are asked for.
    static ClipPtr renderLater(Recipe recipe);
    // Reads a recipe file into a deferred clip; nullptr and a log line if it cannot be read.
    static ClipPtr renderFile(const std::filesystem::path& file, std::string name);

    // The mix before conversion to 16 bits (tests and tools look at it).
    static std::vector<float> renderSamples(const Recipe& recipe);
    // Length of the clip the recipe makes, in seconds.
    static float clipLength(const Recipe& recipe);
};

} // namespace engine::audio
