#pragma once
// What a particle system is set up with: everything its template holds. A copy of a system takes
// these over in one assignment.
#include "engine/anim/ParticleShape.h"
#include "engine/anim/ParticleValues.h"

#include <string>
#include <vector>

namespace engine {

struct ParticleSettings {
    enum class SimulationSpace { Local, World };
    // What happens once the system has stopped emitting and its last particle (and those of
    // the systems below it) has died.
    enum class StopAction { None, Disable, Destroy, Callback };

    // Playback.
    float duration = 5.0f;  // seconds of one loop
    bool looping = true;
    float startDelay = 0.0f;
    bool playOnAwake = true; // plays whenever the object becomes active
    bool useUnscaledTime = false; // menu effects keep moving while the game is paused
    StopAction stopAction = StopAction::None;
    // 0 draws a seed of its own (never from the shared generator); anything else replays the
    // same particles on every play().
    int seed = 0;

    // Each new particle.
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    FloatRange startRotation{0.0f};   // degrees
    FloatRange angularVelocity{0.0f}; // degrees per second
    ColorRange startColor;
    float gravityModifier = 0.0f; // times 9.81 m/s^2 downwards
    float drag = 0.0f;            // speed lost per second, as a rate (1: about 63% after a second)
    float inheritVelocity = 0.0f; // share of the emitter's velocity given to world-space particles
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;

    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;     // particles per second
    float rateOverDistance = 0.0f;  // particles per metre the emitter moves (trails)
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;

    // Over each particle's life.
    FloatCurve sizeOverLifetime;     // multiplies startSize
    ColorGradient colorOverLifetime; // multiplies startColor

    // Drawing: camera-facing quads.
    std::string sprite = "FX-Soft"; // UI atlas picture ("FX-Soft", "FX-Star", "FX-Spark", "FX-Ring", "FX-Puff")
    bool additive = false;          // glowing sparks add light; otherwise alpha-blended
    std::string material;           // a material asset instead of the built-in unlit look
};

} // namespace engine
