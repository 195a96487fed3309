#pragma once
// Renders one voice of a recipe (oscillator, pitch sweep, vibrato, filter, envelope) and adds
// it into a mix buffer.
#include "engine/audio/SynthRecipe.h"

#include <cstdint>
#include <vector>

namespace engine::audio {

struct VoicePlacement {
    double startSeconds = 0.0;
    float pitchFactor = 1.0f; // multiplies every frequency of the voice
    float gain = 1.0f;        // multiplies the voice's own gain
    uint32_t seed = 1;        // noise
    bool wrap = false;        // samples past the end of `mix` come back in at its start
};

// Adds the voice into `mix` (mono, sampleRate). Samples outside the buffer are dropped
// unless wrapping.
void renderVoice(const Voice& voice, const VoicePlacement& where, std::vector<float>& mix, int sampleRate);

// Level of the envelope `t` seconds after the note started, with the gate open for `gate` s.
float envelopeLevel(const Envelope& envelope, float gate, float t);

} // namespace engine::audio
