// render-sound RECIPE.json OUT.wav: renders one sound recipe to a WAV file, so scripts and
// ears can check a sound without starting the game.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: render-sound RECIPE.json OUT.wav\n";
        return 2;
    }
    const std::string recipe = argv[1];
    const engine::audio::ClipPtr clip = engine::audio::Synth::renderFile(recipe, recipe);
    if (!clip) {
        std::cerr << "render-sound: cannot render " << recipe << "\n";
        return 1;
    }
    const std::vector<uint8_t> bytes = clip->wavBytes();
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "render-sound: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
