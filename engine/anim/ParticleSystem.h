#pragma once
// A particle emitter: bursts and a steady rate of small sprites with a lifetime, a start speed,
// size and colour, shaped by gravity, drag and curves over their life. Effects made from
// templates play by themselves when they appear and can remove themselves when done
// (stopAction "destroy").
//
// Template data (every key optional):
//   { "type": "ParticleSystem", "duration": 1, "looping": false, "startDelay": 0, "playOnAwake": true,
//     "startLifetime": [0.4, 0.8], "startSpeed": [2, 4], "startSize": [0.1, 0.2],
//     "startRotation": [0, 360], "angularVelocity": 0, "startColor": [[1,1,0,1], [1,0.6,0,1]],
//     "gravityModifier": 0.5, "drag": 0, "inheritVelocity": 0, "simulationSpace": "world",
//     "maxParticles": 50, "useUnscaledTime": false, "stopAction": "destroy", "seed": 0,
//     "emission": true, "rateOverTime": 0, "rateOverDistance": 0,
//     "bursts": [{"time": 0, "count": [12, 16]}],
//     "shape": {"type": "sphere", "radius": 0.3, "radiusThickness": 1},
//     "sizeOverLifetime": [[0, 1], [1, 0]], "colorOverLifetime": [[0, 1,1,1,1], [1, 1,1,1,0]],
//     "sprite": "FX-Spark", "additive": true, "material": "" }
// Particles are drawn as camera-facing quads (the renderer's billboards).
#include "engine/anim/Particle.h"
#include "engine/anim/ParticleRandom.h"
#include "engine/anim/ParticleSettings.h"
#include "engine/anim/ParticleShape.h"
#include "engine/anim/ParticleValues.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ParticleSystem : public Component, public ParticleSettings {
public:
    // Raised when the system has finished (see StopAction); with StopAction::Callback nothing else happens.
    Event<> finished;

    ParticleSystem();
    ~ParticleSystem() override;

    // Starts emitting from the beginning of the loop; a system already playing goes on.
    void play(bool withChildren = true);
    // Stops emitting; live particles run out their life.
    void stop(bool withChildren = true);
    // Removes every live particle at once.
    void clear(bool withChildren = true);
    // Creates `count` particles now, playing or not (the quality multiplier does not apply).
    void emit(int count);
    // Advances the simulation by `seconds` (what every frame does with the frame time).
    void simulate(float seconds);

    void setEmissionEnabled(bool on) { emissionEnabled = on; }
    bool isEmissionEnabled() const { return emissionEnabled; }
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && emissionEnabled; }
    // Playing, or particles still alive (here or, withChildren, in a system below).
    bool isAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    std::span<const Particle> particles() const { return m_particles; }
    // Seconds since play().
    float time() const { return m_time; }

    // Appends what to draw for every live particle (world space).
    void collectSprites(std::vector<ParticleSprite>& out) const;
    // Hands this frame's particles to the renderer (done after every late update; nothing
    // happens without one).
    void draw();

    // Rates and bursts are multiplied by this (default 1), and by kLowQualityShare while the
    // engine runs at low quality: low quality emits fewer particles.
    static constexpr float kLowQualityShare = 0.5f;
    static void setQualityMultiplier(float multiplier);
    // While the run is unattended (engine::Unattended) particles are still born, age and die on
    // time (so systems end when they would) but do not move.
    static float qualityMultiplier();
    // The share actually emitted now: the multiplier, with the low-quality cut applied.
    static float emissionShare();
    // Systems on active objects that are enabled: what the renderer draws.
    static const std::vector<ParticleSystem*>& enabledSystems();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;
    void describe(FieldVisitor& f) override;
    bool copyFieldsFrom(const Component& original) override;

private:
    void keepSettingsInRange();
    struct Emitter; // where the emitter was during the frame being simulated
    void step(float dt);
    void ageParticles(float dt);
    void emitScheduled(float prevTime, float time, const Emitter& emitter);
    void emitBursts(float from, float to, float frameStart, const Emitter& emitter);
    void fireBurst(const ParticleBurst& burst, float age, float frameFraction, const Emitter& emitter);
    void spawn(float age, float frameFraction, const Emitter& emitter);
    void applyPendingSeed();
    void checkFinished();
    glm::vec3 gravity() const;
    struct Look;

    std::vector<Particle> m_particles;
    ParticleRandom m_random;
    float m_time = 0.0f;
    float m_rateCarry = 0.0f;
    float m_distanceCarry = 0.0f;
    float m_burstCarry = 0.0f;
    glm::vec3 m_lastEmitterPosition{0.0f};
    bool m_hasLastPosition = false;
    bool m_playing = false;
    bool m_seedPending = false;
    bool m_watchFinish = false; // played or emitted since the last finish
    bool m_listed = false;
    std::vector<ParticleSprite> m_sprites;          // drawing scratch
    std::shared_ptr<Look> m_look;                   // resolved on first draw
    std::string m_lookKey;                          // the settings it was resolved from
};

} // namespace engine
