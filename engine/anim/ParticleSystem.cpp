/*
 * Simulates and draws the particles of one emitter. Each lateUpdate() runs simulate() and then
 * draw(): step() ages the living particles and emits those due in the frame, then checkFinished()
 * raises the event and carries out the stop action once nothing is alive. Steady rate, distance
 * and bursts all end in spawn(), which is told how long before the frame's end a particle was
 * born, so births spread over the frame. Fractions of a particle are carried to later emissions.
 * The list of enabled systems and the quality multiplier are shared by all instances.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/anim/EnumField.h"
#include "engine/anim/ParticleLook.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Unattended.h"
#include "engine/render/Billboard.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

BB_REGISTER_COMPONENT(ParticleSystem)

namespace {

constexpr float kGravity = 9.81f;
// A frame rarely needs more; a huge rate or a stalled frame must not stall the game.
constexpr int kMostSpawnsPerFrame = 10000;
// Float frame times (1/60 s) must not lose a particle through rounding: 30 per second for 60
// frames is 30 particles.
constexpr float kCountSlack = 1e-4f;

// The slack goes in before rounding down: 29.99995 counts as 30, while 29.5 stays 29. A remainder
// taken after this can therefore come out slightly below zero.
int wholeCount(float total) { return std::clamp(static_cast<int>(std::floor(total + kCountSlack)), 0, kMostSpawnsPerFrame); }

float& qualityValue() {
    static float multiplier = 1.0f;
    return multiplier;
}

// The pointers own nothing: onEnable() adds a system, onDisable() and the destructor take it out.
// As a static inside a function, the list exists from its first use, whatever the start-up order.
std::vector<ParticleSystem*>& enabledList() {
    static std::vector<ParticleSystem*> list;
    return list;
}

// Unsigned arithmetic wraps at 2^32, so the counter just runs on. It starts from the same value in
// every run, so systems created in the same order get the same automatic seeds.
std::uint32_t nextAutomaticSeed() {
    static std::uint32_t counter = 0x2545F491u;
    counter = counter * 1664525u + 1013904223u;
    return counter;
}

const EnumNames<ParticleSystem::SimulationSpace> kSpaces{{
    {ParticleSystem::SimulationSpace::Local, "local"},
    {ParticleSystem::SimulationSpace::World, "world"},
}};
const EnumNames<ParticleSystem::StopAction> kStopActions{{
    {ParticleSystem::StopAction::None, "none"},
    {ParticleSystem::StopAction::Disable, "disable"},
    {ParticleSystem::StopAction::Destroy, "destroy"},
    {ParticleSystem::StopAction::Callback, "callback"},
}};

// The velocity is updated first, and the new one moves the particle. The exponential makes the
// decay independent of the step length: with drag 1, one step of 1 s and two of 0.5 s both leave
// about 37% of the speed.
void integrate(Particle& p, float dt, const glm::vec3& gravity, float drag) {
    p.velocity += gravity * dt;
    if (drag > 0.0f) {
        p.velocity *= std::exp(-drag * dt);
    }
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
}

// Reads a value through JSON so templates can write ranges, curves and shapes naturally.
template <class T>
void describeJson(FieldVisitor& f, std::string_view name, T& value, const std::string& context) {
    // The current value goes out as JSON and whatever the visitor leaves in j is parsed back, so
    // one call serves writing and reading. Parsing into a copy keeps the old value whole when
    // fromJson() fails.
    nlohmann::json j = toJson(value);
    f.field(name, j);
    T parsed = value;
    if (fromJson(j, parsed, context + "." + std::string(name))) {
        value = std::move(parsed);
    }
}

} // namespace

// dt turns a moment into a fraction of the frame. emit() leaves it at 0, so nothing that spawn()
// does may divide by it.
struct ParticleSystem::Emitter {
    glm::vec3 previousPosition{0.0f};
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float dt = 0.0f;
};

ParticleSystem::ParticleSystem() : m_random(nextAutomaticSeed()) {}

ParticleSystem::~ParticleSystem() {
    // Removing an entry that is already gone does nothing, so this can follow onDisable(), and it
    // keeps a dead pointer out of the list if that did not run.
    auto& list = enabledList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void ParticleSystem::setQualityMultiplier(float multiplier) {
    // A negative value counts as 0, and NaN or infinity as 1, so the multiplier cannot make an
    // emission count negative.
    qualityValue() = std::isfinite(multiplier) ? std::max(0.0f, multiplier) : 1.0f;
}

float ParticleSystem::qualityMultiplier() { return qualityValue(); }

float ParticleSystem::emissionShare() {
    // At low quality a multiplier of 0.8 becomes 0.8 * 0.5 = 0.4, so a rate of 10 per second emits
    // 4.
    const bool low = QualitySettings::qualityLevel() <= QualitySettings::kLow;
    return qualityValue() * (low ? kLowQualityShare : 1.0f);
}

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() { return enabledList(); }

// Sets room aside for at most 256; with a larger maxParticles, such as the default 1000, the
// vector grows when needed.
void ParticleSystem::awake() { m_particles.reserve(static_cast<std::size_t>(std::clamp(maxParticles, 0, 256))); }

void ParticleSystem::onEnable() {
    if (!m_listed) {
        enabledList().push_back(this);
        m_listed = true;
    }
    if (playOnAwake) {
        play(false);
    }
}

void ParticleSystem::onDisable() {
    auto& list = enabledList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_listed = false;
    // A switched-off effect shows nothing and starts afresh when it comes back.
    m_playing = false;
    m_particles.clear();
    // Left set, this would make the emptied system count as finished at the next simulate(),
    // raising the event and running the stop action.
    m_watchFinish = false;
}

void ParticleSystem::onDestroy() { onDisable(); }

void ParticleSystem::play(bool withChildren) {
    // State is reset only when starting from rest, so a second play() neither restarts the loop
    // nor reseeds. Forgetting the last position keeps a move made while stopped from becoming
    // emitter velocity or a trail. Particles still alive from the run before stay.
    if (!m_playing) {
        m_playing = true;
        m_time = 0.0f;
        m_rateCarry = 0.0f;
        m_distanceCarry = 0.0f;
        m_burstCarry = 0.0f;
        m_hasLastPosition = false;
        m_seedPending = true;
        m_watchFinish = true;
    }
    if (withChildren) {
        for (ParticleSystem* child : gameObject().getComponentsInChildren<ParticleSystem>()) {
            if (child != this) {
                child->play(false);
            }
        }
    }
}

void ParticleSystem::stop(bool withChildren) {
    // m_watchFinish stays as it is, so the finish still comes once the remaining particles have
    // died.
    m_playing = false;
    if (withChildren) {
        for (ParticleSystem* child : gameObject().getComponentsInChildren<ParticleSystem>()) {
            child->m_playing = false;
        }
    }
}

void ParticleSystem::clear(bool withChildren) {
    m_particles.clear();
    if (withChildren) {
        for (ParticleSystem* child : gameObject().getComponentsInChildren<ParticleSystem>()) {
            child->m_particles.clear();
        }
    }
}

void ParticleSystem::emit(int count) {
    // play() only marks the seed as pending, so an emit() that comes before the first step has to
    // apply it here.
    applyPendingSeed();
    Emitter here;
    here.position = transform().position();
    here.previousPosition = here.position;
    for (int i = 0; i < std::min(count, kMostSpawnsPerFrame); ++i) {
        spawn(0.0f, 1.0f, here);
    }
    if (count > 0) {
        m_watchFinish = true;
    }
}

bool ParticleSystem::isAlive(bool withChildren) const {
    if (m_playing || !m_particles.empty()) {
        return true;
    }
    if (withChildren) {
        for (const ParticleSystem* child : gameObject().getComponentsInChildren<ParticleSystem>()) {
            if (child != this && child->isAlive(false)) {
                return true;
            }
        }
    }
    return false;
}

void ParticleSystem::lateUpdate() {
    simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    draw();
}

// The destructor above is compiled while this type is still incomplete. That works because a
// shared_ptr remembers how to delete its object from the moment it is made; a unique_ptr would
// need the full type there.
struct ParticleSystem::Look {
    std::shared_ptr<Material> material;
    Rect uv;
    std::vector<Billboard> quads; // drawing scratch
};

void ParticleSystem::draw() {
    RenderSystem* renderer = RenderSystem::current();
    if (!renderer || m_particles.empty() || !isActiveAndEnabled()) {
        return;
    }
    const std::string key = material + "|" + sprite + (additive ? "|+" : "|");
    // Changing material, sprite or additive changes the key and resolves the look again; otherwise
    // the cached one serves, along with the capacity of its quads.
    if (!m_look || key != m_lookKey) {
        const ParticleLook look = particleLook(material, sprite, additive);
        m_look = std::make_shared<Look>(Look{look.material, look.uv, {}});
        m_lookKey = key;
    }
    m_sprites.clear();
    collectSprites(m_sprites);
    std::vector<Billboard>& quads = m_look->quads;
    quads.clear();
    for (const ParticleSprite& s : m_sprites) {
        Billboard b;
        b.position = s.position;
        b.size = glm::vec2(s.size);
        b.rotation = s.rotation;
        b.color = s.color;
        b.uv = m_look->uv;
        quads.push_back(b);
    }
    renderer->drawBillboards(quads, m_look->material);
}

void ParticleSystem::simulate(float seconds) {
    // step() divides by the time, so zero, negative and non-finite values skip it. The finish
    // check still runs, so a system that was stopped and cleared can finish while time stands
    // still.
    if (std::isfinite(seconds) && seconds > 0.0f) {
        step(seconds);
    }
    checkFinished();
}

void ParticleSystem::applyPendingSeed() {
    if (m_seedPending) {
        m_seedPending = false;
        // With seed 0 the generator goes on from where it was. Reseeding at first use instead of
        // in play() lets a seed set just after play() still count.
        if (seed != 0) {
            m_random.reseed(static_cast<std::uint32_t>(seed));
        }
    }
}

glm::vec3 ParticleSystem::gravity() const {
    const glm::vec3 world{0.0f, -kGravity * gravityModifier, 0.0f};
    if (simulationSpace == SimulationSpace::World || gravityModifier == 0.0f) {
        return world;
    }
    // Local particles turn with the emitter when drawn, so world down is brought into its space
    // first; otherwise a tilted emitter would make them fall sideways.
    return transform().inverseTransformVector(world);
}

void ParticleSystem::step(float dt) {
    applyPendingSeed();
    Emitter emitter;
    emitter.dt = dt;
    // Still particles are born where the emitter last was seen; where it is now is not worth
    // working out for them.
    emitter.position = !Unattended::on() || !m_hasLastPosition ? transform().position() : m_lastEmitterPosition;
    // On the first step after play() both positions are the same, so velocity and distance moved
    // are zero.
    emitter.previousPosition = m_hasLastPosition ? m_lastEmitterPosition : emitter.position;
    emitter.velocity = (emitter.position - emitter.previousPosition) / dt;

    // Ageing comes before emission because spawn() already gives each newborn its share of the
    // frame; the other way round that time would count twice. It also frees room under
    // maxParticles.
    ageParticles(dt);
    if (m_playing) {
        const float before = m_time;
        m_time += dt;
        emitScheduled(before, m_time, emitter);
    }
    m_lastEmitterPosition = emitter.position;
    m_hasLastPosition = true;
}


void ParticleSystem::ageParticles(float dt) {
    if (Unattended::on()) {
        for (Particle& p : m_particles) {
            p.age += dt;
        }
    } else {
        const glm::vec3 g = gravity();
        for (Particle& p : m_particles) {
            p.age += dt;
            integrate(p, dt, g, drag);
        }
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::emitScheduled(float prevTime, float time, const Emitter& emitter) {
    const float frameStart = prevTime - startDelay; // emission clock: 0 when the delay is over
    const float frameEnd = time - startDelay;
    const float loopLength = std::max(0.01f, duration);
    if (frameEnd <= 0.0f) {
        return;
    }
    // Cuts the frame to the part that may emit. With a delay of 1 s and a frame from 0.9 to 1.1,
    // frameStart is -0.1, from is 0 and to is 0.1.
    const float from = std::max(frameStart, 0.0f);
    const float to = looping ? frameEnd : std::min(frameEnd, loopLength);
    if (to > from && emissionEnabled) {
        const float quality = emissionShare();
        const auto fractionAt = [&](float clock) { return (clock - frameStart) / emitter.dt; };

        // Steady rate: spawn times fall where the running count crosses a whole number.
        const float added = std::max(0.0f, rateOverTime) * (to - from) * quality;
        if (added > 0.0f) {
            const float total = m_rateCarry + added;
            const int count = wholeCount(total);
            for (int k = 1; k <= count; ++k) {
                // At 10 per second and full quality, a frame of 0.25 s adds 2.5. With no carry,
                // two particles are born at shares 0.4 and 0.8, that is 0.1 s and 0.2 s in, and
                // 0.5 is carried. The next frame totals 3, with its first birth at share 0.2.
                const float share = std::min(1.0f, (static_cast<float>(k) - m_rateCarry) / added);
                const float clock = from + share * (to - from);
                spawn(frameEnd - clock, fractionAt(clock), emitter);
            }
            // At the cap the backlog is dropped, so the following frames need not catch up.
            // Otherwise max() removes the tiny negative left when the slack rounded up.
            m_rateCarry = count < kMostSpawnsPerFrame ? std::max(0.0f, total - static_cast<float>(count)) : 0.0f;
        }

        // Trails: a number of particles per metre, spread along the way the emitter went.
        const float moved = glm::length(emitter.position - emitter.previousPosition);
        const float byDistance = std::max(0.0f, rateOverDistance) * moved * quality;
        if (byDistance > 0.0f) {
            const float total = m_distanceCarry + byDistance;
            const int count = wholeCount(total);
            for (int k = 1; k <= count; ++k) {
                // At 4 particles per metre a move of 0.5 m adds 2: one halfway, aged half a frame,
                // and one at the end, aged zero.
                const float fraction = std::min(1.0f, (static_cast<float>(k) - m_distanceCarry) / byDistance);
                spawn((1.0f - fraction) * emitter.dt, fraction, emitter);
            }
            m_distanceCarry = count < kMostSpawnsPerFrame ? std::max(0.0f, total - static_cast<float>(count)) : 0.0f;
        }

        emitBursts(from, to, frameStart, emitter);
    }
    // Only emission ends here; living particles run on, and checkFinished() waits for them.
    if (!looping && frameEnd >= loopLength) {
        m_playing = false;
    }
}

void ParticleSystem::emitBursts(float from, float to, float frameStart, const Emitter& emitter) {
    if (bursts.empty()) {
        return;
    }
    const float loopLength = std::max(0.01f, duration);
    // A long frame can reach over several loops. With loops of 1 s and a window from 0.9 to 2.1,
    // loops 0, 1 and 2 get [0.9, 1), [0, 1) and [0, 0.1). The open end leaves a burst on a border
    // to the next window, so it does not fire twice.
    const int firstLoop = static_cast<int>(std::floor(from / loopLength));
    const int lastLoop = static_cast<int>(std::floor(to / loopLength));
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        const float loopStart = static_cast<float>(loop) * loopLength;
        const float a = std::max(from, loopStart) - loopStart; // window inside this loop: [a, b)
        const float b = std::min(to, loopStart + loopLength) - loopStart;
        if (b <= a) {
            continue;
        }
        for (const ParticleBurst& burst : bursts) {
            const float interval = std::max(0.001f, burst.interval);
            // Jumps to the first repeat inside the window: time 0.5, interval 0.25 and a = 0.9
            // give ceil(1.6) = 2, due at 1.0. The least interval of 0.001 prevents a division by
            // zero. With cycles at 0 or below, repeats go on to the loop's end.
            int k = std::max(0, static_cast<int>(std::ceil((a - burst.time) / interval)));
            for (;; ++k) {
                if (burst.cycles > 0 && k >= burst.cycles) {
                    break;
                }
                const float at = burst.time + static_cast<float>(k) * interval;
                if (at >= b || at >= loopLength) {
                    break;
                }
                if (at < a) {
                    continue;
                }
                const float clock = loopStart + at;
                const float frameEnd = frameStart + emitter.dt;
                fireBurst(burst, frameEnd - clock, (clock - frameStart) / emitter.dt, emitter);
            }
        }
    }
}

void ParticleSystem::fireBurst(const ParticleBurst& burst, float age, float frameFraction, const Emitter& emitter) {
    if (burst.probability < 1.0f && m_random.value() > burst.probability) {
        return;
    }
    int count = burst.minCount;
    if (burst.maxCount > burst.minCount) {
        const int span = burst.maxCount - burst.minCount + 1;
        // For 12 to 16 the span is 5, and a random 0.99 adds 4, giving 16. min() keeps a random
        // value of exactly 1 from going past maxCount.
        count += std::min(span - 1, static_cast<int>(m_random.value() * static_cast<float>(span)));
    }
    // The bursts of a system share this carry. At a share of 0.5, bursts of 3 add 1.5 each, so the
    // first spawns 1 and the second 2.
    m_burstCarry += static_cast<float>(count) * emissionShare();
    const int spawned = wholeCount(m_burstCarry);
    m_burstCarry = std::clamp(m_burstCarry - static_cast<float>(spawned), 0.0f, 1.0f);
    for (int i = 0; i < spawned; ++i) {
        spawn(age, frameFraction, emitter);
    }
}

void ParticleSystem::spawn(float age, float frameFraction, const Emitter& emitter) {
    // Draw everything first, so a particle that is dropped leaves the random stream unchanged.
    const float lifetime = std::max(0.0001f, startLifetime.at(m_random.value()));
    const ParticleShape::Sample where = shape.sample(m_random);
    const float speed = startSpeed.at(m_random.value());
    const float size = startSize.at(m_random.value());
    const float rotation = startRotation.at(m_random.value());
    const float spin = angularVelocity.at(m_random.value());
    const Color color = startColor.at(m_random.value());
    // A particle is dropped when the system is full or when its life would already be over by the
    // frame's end.
    if (static_cast<int>(m_particles.size()) >= maxParticles || age >= lifetime) {
        return;
    }

    Particle p;
    p.lifetime = lifetime;
    p.startSize = size;
    p.rotation = rotation;
    p.angularVelocity = spin;
    p.startColor = color;
    if (simulationSpace == SimulationSpace::World) {
        const float f = std::clamp(frameFraction, 0.0f, 1.0f);
        // The origin is where the emitter was at the moment of birth, which spreads a fast
        // emitter's particles along its way. The shape's offset and direction use the transform as
        // it is now.
        const glm::vec3 origin = emitter.previousPosition + (emitter.position - emitter.previousPosition) * f;
        p.position = origin + transform().transformVector(where.position);
        p.velocity = transform().transformDirection(where.direction) * speed + emitter.velocity * inheritVelocity;
    } else {
        p.position = where.position;
        p.velocity = where.direction * speed;
    }
    if (age > 0.0f) {
        p.age = age;
        if (!Unattended::on()) {
            // Catches up on the time since birth: born 0.15 s before the frame's end at speed 5, a
            // particle starts 0.75 m along, gravity and drag aside.
            integrate(p, age, gravity(), drag);
        }
    }
    m_particles.push_back(p);
}

void ParticleSystem::checkFinished() {
    if (!m_watchFinish || isAlive(true)) {
        return;
    }
    // Cleared before the event is raised, so a listener that calls play() or emit() sets it again
    // for the next finish.
    m_watchFinish = false;
    finished.raise();
    switch (stopAction) {
    case StopAction::None:
    case StopAction::Callback:
        break;
    case StopAction::Disable:
        gameObject().setActive(false);
        break;
    case StopAction::Destroy:
        destroy(&gameObject());
        break;
    }
}

void ParticleSystem::collectSprites(std::vector<ParticleSprite>& out) const {
    const bool local = simulationSpace == SimulationSpace::Local;
    const glm::mat4& toWorld = transform().localToWorld();
    out.reserve(out.size() + m_particles.size());
    for (const Particle& p : m_particles) {
        const float t = p.normalizedAge();
        ParticleSprite s;
        // Local particles are placed through the current transform and so follow the emitter;
        // world particles stay where they were left.
        s.position = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        s.size = p.startSize * sizeOverLifetime.evaluate(t);
        s.color = p.startColor * colorOverLifetime.evaluate(t);
        s.rotation = p.rotation;
        out.push_back(s);
    }
}

bool ParticleSystem::copyFieldsFrom(const Component& original) {
    const auto* source = dynamic_cast<const ParticleSystem*>(&original);
    if (!source) {
        return false;
    }
    // Assigns only the settings part. Living particles, playback state, the random generator and
    // the listeners of finished stay this system's own.
    static_cast<ParticleSettings&>(*this) = *source;
    keepSettingsInRange();
    return true;
}

void ParticleSystem::describe(FieldVisitor& f) {
    const std::string context = "ParticleSystem on " + gameObject().name();
    f.field("duration", duration);
    f.field("looping", looping);
    f.field("startDelay", startDelay);
    f.field("playOnAwake", playOnAwake);
    f.field("useUnscaledTime", useUnscaledTime);
    describeEnum(f, "stopAction", stopAction, kStopActions, context);
    f.field("seed", seed);

    describeJson(f, "startLifetime", startLifetime, context);
    describeJson(f, "startSpeed", startSpeed, context);
    describeJson(f, "startSize", startSize, context);
    describeJson(f, "startRotation", startRotation, context);
    describeJson(f, "angularVelocity", angularVelocity, context);
    describeJson(f, "startColor", startColor, context);
    f.field("gravityModifier", gravityModifier);
    f.field("drag", drag);
    f.field("inheritVelocity", inheritVelocity);
    describeEnum(f, "simulationSpace", simulationSpace, kSpaces, context);
    f.field("maxParticles", maxParticles);

    f.field("emission", emissionEnabled);
    f.field("rateOverTime", rateOverTime);
    f.field("rateOverDistance", rateOverDistance);
    describeJson(f, "bursts", bursts, context);
    {
        // The shape has member functions for JSON, so it does not go through describeJson(); its
        // fromJson() keeps the old shape on failure by itself.
        nlohmann::json j = shape.toJson();
        f.field("shape", j);
        shape.fromJson(j, context + ".shape");
    }
    describeJson(f, "sizeOverLifetime", sizeOverLifetime, context);
    describeJson(f, "colorOverLifetime", colorOverLifetime, context);

    f.field("sprite", sprite);
    f.field("additive", additive);
    f.field("material", material);
    // The visitor may have written any value, so limits are applied after the last field.
    keepSettingsInRange();
}

void ParticleSystem::keepSettingsInRange() {
    duration = std::isfinite(duration) ? std::max(0.01f, duration) : 5.0f;
    maxParticles = std::max(0, maxParticles);
}

} // namespace engine
