/*
 * Drives particle systems frame by frame through a real engine and checks what they emit, how long
 * particles live and what remains afterwards. Most tests share one fixture: it builds a silent
 * system, the test switches on a rate, burst or stop action, frames are run, and the live count is
 * compared with a number worked out by hand. Because the fixture's particles live ten seconds
 * unless a test shortens that, the count often equals everything emitted so far. The quality
 * multiplier, quality level and unattended mode are global, so a test that changes them has to put
 * them back.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Unattended.h"
#include "engine/render/QualitySettings.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

using engine::ParticleBurst;
using engine::ParticleSystem;
using engine::Unattended;

namespace {

// GoogleTest constructs this anew for each test, so each one starts with its own engine.
class ParticleSystemTest : public ::testing::Test {
protected:
    // The multiplier is static and would otherwise thin the emission of whichever test runs next.
    void TearDown() override { ParticleSystem::setQualityMultiplier(1.0f); }

    // A system that only does what the test asks: no steady rate, long-lived, still particles.
    ParticleSystem* makeSystem(const char* name = "Effect") {
        auto* ps = engine::createObject(name)->addComponent<ParticleSystem>();
        ps->rateOverTime = 0.0f;
        ps->startLifetime = 10.0f;
        ps->startSpeed = 0.0f;
        // A fixed seed makes random lifetimes, speeds and counts repeat from run to run.
        ps->seed = 7;
        return ps;
    }
    // Frames of 1/60 s until about `seconds` have passed.
    void runFor(float seconds) {
        // Rounding instead of truncating keeps a product just below a whole number from losing a
        // frame; 0.45 s gives 27 frames.
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) {
            eng.runFrame();
        }
    }

    engine::Engine eng{engine::Engine::Config{}};
};

// Equal minimum and maximum take chance out of the count. With cycles at 0 the burst repeats until
// the loop ends.
ParticleBurst burst(float time, int count, int cycles = 1, float interval = 0.01f) {
    ParticleBurst b;
    b.time = time;
    b.minCount = count;
    b.maxCount = count;
    b.cycles = cycles;
    b.interval = interval;
    return b;
}

// One row of the table below: the system's settings, the seconds to run before counting, and the
// live count expected then.
struct BurstCase {
    const char* what;
    std::vector<ParticleBurst> bursts;
    float duration;
    bool looping;
    int maxParticles;
    float after;
    int expected;
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountsAtTheirTimes) {
    // Zero cycles at 0.25 s in a 1 s loop fire at 0, 0.25, 0.5 and 0.75, hence 4. The looping row
    // starts loops at 0, 0.5 and 1.0 s within its 1.2 s, hence 3 times 3. A burst of 10 against a
    // cap of 7 is cut to 7, not skipped.
    const std::vector<BurstCase> cases = {
        {"one burst at the start", {burst(0.0f, 10)}, 1.0f, false, 1000, 0.1f, 10},
        {"a later burst has not fired yet", {burst(0.0f, 5), burst(0.3f, 5)}, 1.0f, false, 1000, 0.2f, 5},
        {"both bursts fired", {burst(0.0f, 5), burst(0.3f, 5)}, 1.0f, false, 1000, 0.4f, 10},
        {"three cycles", {burst(0.0f, 4, 3, 0.1f)}, 1.0f, false, 1000, 0.5f, 12},
        {"cycles stop at the end of the loop", {burst(0.0f, 1, 0, 0.25f)}, 1.0f, false, 1000, 2.0f, 4},
        {"a looping system bursts every loop", {burst(0.0f, 3)}, 0.5f, true, 1000, 1.2f, 9},
        {"a non-looping system bursts once", {burst(0.0f, 3)}, 0.5f, false, 1000, 1.2f, 3},
        {"max particles caps a burst", {burst(0.0f, 10)}, 1.0f, false, 7, 0.1f, 7},
    };
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = makeSystem();
        ps->bursts = c.bursts;
        ps->duration = c.duration;
        ps->looping = c.looping;
        ps->maxParticles = c.maxParticles;
        runFor(c.after);
        EXPECT_EQ(ps->particleCount(), c.expected);
        // Removing the system keeps it from running along with the one of the next row.
        engine::destroy(&ps->gameObject());
        eng.runFrame();
    }
}

TEST_F(ParticleSystemTest, BurstProbabilityAndCountRangeStayWithinBounds) {
    ParticleSystem* never = makeSystem();
    ParticleBurst b = burst(0.0f, 10);
    b.probability = 0.0f;
    never->bursts = {b};
    ParticleSystem* ranged = makeSystem();
    // With cycles at 0 and a 0.05 s interval, the burst fires from 0 to 0.95 s of the 1 s loop.
    ParticleBurst r = burst(0.0f, 3, 0, 0.05f);
    r.maxCount = 6;
    ranged->bursts = {r};
    ranged->duration = 1.0f;
    ranged->looping = false;
    runFor(1.1f);
    EXPECT_EQ(never->particleCount(), 0);
    // 20 firings of 3..6 each.
    EXPECT_GE(ranged->particleCount(), 60);
    EXPECT_LE(ranged->particleCount(), 120);
    // A total of exactly 60 would mean that all 20 draws gave 3, and 120 that all of them gave 6.
    EXPECT_GT(ranged->particleCount(), 60) << "the top of the range is never drawn";
    EXPECT_LT(ranged->particleCount(), 120) << "the bottom of the range is never drawn";
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = makeSystem();
    ps->startLifetime = 0.5f;
    ps->bursts = {burst(0.0f, 10)};
    ps->looping = false;
    // These 27 frames fall short of the 30-frame lifetime; the 6 frames run below go past it.
    runFor(0.45f);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isAlive());
    runFor(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
}

// Runs the same seeded setup twice, the second time in unattended mode, which holds particles
// still. Equal counts over all 60 frames show that the mode changes neither the emission nor the
// random lifetimes.
TEST_F(ParticleSystemTest, StillParticlesLiveAndDieAsMovingOnesDo) {
    // Counts frame by frame, and how far the oldest particle went in the last frame.
    const auto run = [this](bool moving) {
        // Set before the system exists and cleared at the end of the run, so the mode covers this
        // system's whole life and does not leak into later tests.
        Unattended::set(!moving);
        ParticleSystem* ps = makeSystem(moving ? "Moving" : "Still");
        ps->startLifetime = engine::FloatRange(0.2f, 0.8f);
        ps->startSpeed = 3.0f;
        ps->rateOverTime = 40.0f;
        ps->bursts = {burst(0.1f, 12)};
        std::vector<int> counts;
        glm::vec3 before{0.0f};
        for (int i = 0; i < 60; ++i) {
            if (!ps->particles().empty()) {
                // Refreshed before each frame, so after the loop it holds the position from just
                // before the last one.
                before = ps->particles().front().position;
            }
            eng.runFrame();
            counts.push_back(ps->particleCount());
        }
        // With no particle left the step is -1, which fails both checks below instead of passing
        // for a particle that stood still.
        const float step = ps->particles().empty() ? -1.0f : glm::length(ps->particles().front().position - before);
        engine::destroy(&ps->gameObject());
        eng.runFrame();
        Unattended::set(false);
        return std::make_pair(counts, step);
    };
    const auto [moved, movedStep] = run(true);
    const auto [still, stillStep] = run(false);
    EXPECT_EQ(still, moved) << "births and deaths do not depend on motion";
    EXPECT_EQ(stillStep, 0.0f) << "a still particle stays where it was born";
    EXPECT_GT(movedStep, 0.01f);
}

TEST_F(ParticleSystemTest, SteadyRateBalancesAgainstLifetime) {
    ParticleSystem* longLived = makeSystem();
    longLived->rateOverTime = 30.0f;
    ParticleSystem* shortLived = makeSystem();
    shortLived->rateOverTime = 30.0f;
    shortLived->startLifetime = 0.5f;
    runFor(1.0f);
    // After 1 s at 30 per second none of the ten-second particles has died, so all 30 remain. Half
    // a second of life leaves 30 x 0.5 = 15, give or take one born or dying on a frame boundary.
    EXPECT_EQ(longLived->particleCount(), 30);
    EXPECT_NEAR(shortLived->particleCount(), 15, 1);
}

TEST_F(ParticleSystemTest, EmissionOffStopsRateAndBurstsButNotEmitOrLiveParticles) {
    ParticleSystem* ps = makeSystem();
    ps->rateOverTime = 60.0f;
    ps->startLifetime = 0.3f;
    runFor(0.5f);
    EXPECT_GT(ps->particleCount(), 10);

    ps->setEmissionEnabled(false);
    // Switching emission off is not stopping: the system still counts as playing, so switching it
    // on again below resumes without a play() call.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    const int before = ps->particleCount();
    eng.runFrame();
    // Not an exact match, because older particles may die during this frame.
    EXPECT_LE(ps->particleCount(), before) << "no new particles once emission is off";
    runFor(0.4f);
    EXPECT_EQ(ps->particleCount(), 0) << "live particles ran out their life";

    ps->emit(4);
    // No frame runs between emit() and this check, so the particles have to be added at once.
    EXPECT_EQ(ps->particleCount(), 4) << "emit() works with emission off";

    ps->setEmissionEnabled(true);
    runFor(0.5f);
    // At 60 per second and 0.3 s of life, about 18 are alive once births and deaths balance.
    EXPECT_GT(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, StopLetsParticlesRunOutAndClearRemovesThem) {
    ParticleSystem* ps = makeSystem();
    ps->rateOverTime = 60.0f;
    ps->startLifetime = 0.25f;
    runFor(0.5f);
    ps->stop();
    // stop() ends playing at once, but the system stays alive until its last particle has lived
    // out its 0.25 s.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    runFor(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());

    ps->play();
    runFor(0.2f);
    EXPECT_GT(ps->particleCount(), 0);
    ps->clear();
    // No frame has run since clear(), so it has to take effect immediately, even on a playing
    // system.
    EXPECT_EQ(ps->particleCount(), 0);
}

// The parent's particles are gone after 0.3 s and the child's after 0.8 s. The check at 0.6 s
// falls between the two and the one at 1.0 s after both, so the destroy action has to wait for the
// whole subtree.
TEST_F(ParticleSystemTest, StopActionDestroyRemovesTheEffectOnlyWhenEverythingIsDone) {
    ParticleSystem* ps = makeSystem("Sparks");
    ps->duration = 0.2f;
    ps->looping = false;
    ps->startLifetime = 0.3f;
    ps->bursts = {burst(0.0f, 5)};
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    // A trail below it lives longer; the effect waits for it.
    engine::GameObject* child = engine::createObject("Trail", &ps->transform());
    auto* trail = child->addComponent<ParticleSystem>();
    trail->rateOverTime = 0.0f;
    trail->startLifetime = 0.8f;
    trail->duration = 0.2f;
    trail->looping = false;
    trail->bursts = {burst(0.0f, 2)};
    // The Ref turns false once the object is destroyed, while ps is a raw pointer that must not be
    // used after that.
    engine::Ref<engine::GameObject> effect = ps->gameObject().ref();

    runFor(0.6f);
    ASSERT_TRUE(effect);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isAlive()) << "alive while the child still has particles";
    runFor(0.4f);
    EXPECT_FALSE(effect) << "removed itself once every particle was gone";
}

// Both systems are done at about 0.2 s; running on to 0.5 s gives a repeated callback time to show
// up in the counter.
TEST_F(ParticleSystemTest, StopActionsDisableAndCallbackReportOnce) {
    ParticleSystem* disabling = makeSystem();
    disabling->duration = 0.1f;
    disabling->looping = false;
    disabling->startLifetime = 0.1f;
    disabling->bursts = {burst(0.0f, 1)};
    disabling->stopAction = ParticleSystem::StopAction::Disable;
    ParticleSystem* calling = makeSystem();
    calling->duration = 0.1f;
    calling->looping = false;
    calling->startLifetime = 0.1f;
    calling->bursts = {burst(0.0f, 1)};
    calling->stopAction = ParticleSystem::StopAction::Callback;
    int calls = 0;
    calling->finished.add(static_cast<const void*>(&calls), [&calls] { ++calls; });

    runFor(0.5f);
    EXPECT_FALSE(disabling->gameObject().activeSelf());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(calling->gameObject().activeSelf());

    disabling->gameObject().setActive(true); // plays again when it comes back
    EXPECT_TRUE(disabling->isPlaying());
    // Three frames stay within the 0.1 s lifetime, so the restarted burst's single particle is
    // still there to count.
    runFor(0.05f);
    EXPECT_EQ(disabling->particleCount(), 1);
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndReactivatingPlaysAgain) {
    ParticleSystem* ps = makeSystem();
    ps->rateOverTime = 30.0f;
    runFor(0.5f);
    ps->gameObject().setActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
    ps->gameObject().setActive(true);
    runFor(0.5f);
    // Half a second at 30 per second gives 15. Had the first 15 survived the deactivation, their
    // ten-second lifetime would make this 30.
    EXPECT_EQ(ps->particleCount(), 15);
}

// Sprites have the emitter's position and the lifetime curves already applied, so tests can check
// what would be drawn and not just the raw particle state.
std::vector<engine::ParticleSprite> spritesOf(const ParticleSystem& ps) {
    std::vector<engine::ParticleSprite> out;
    ps.collectSprites(out);
    return out;
}

// Gives lifetime, speed, size and colour a random spread, so two systems agree only if they draw
// the same random numbers. Replaces the seed that makeSystem() set.
void configureBusy(ParticleSystem* ps, int seed) {
    ps->seed = seed;
    ps->rateOverTime = 40.0f;
    ps->startLifetime = {0.5f, 1.5f};
    ps->startSpeed = {1.0f, 3.0f};
    ps->startSize = {0.1f, 0.3f};
    ps->startColor = engine::ColorRange({1, 0, 0, 1}, {0, 0, 1, 1});
    ps->gravityModifier = 0.5f;
    ps->shape.type = engine::ParticleShapeType::Sphere;
    ps->bursts = {burst(0.2f, 5)};
}

TEST_F(ParticleSystemTest, SameSeedGivesSameParticlesAndLeavesTheSharedGeneratorAlone) {
    engine::Random::seed(1234);
    // Recorded before any system is created, so a draw during creation would be noticed as well as
    // one while running.
    const engine::Random::State shared = engine::Random::state();
    ParticleSystem* a = makeSystem("A");
    ParticleSystem* b = makeSystem("B");
    ParticleSystem* c = makeSystem("C");
    configureBusy(a, 99);
    configureBusy(b, 99);
    configureBusy(c, 100);
    runFor(1.0f);
    EXPECT_EQ(engine::Random::state(), shared) << "effects never draw from the match's generator";

    const auto sa = spritesOf(*a);
    const auto sb = spritesOf(*b);
    const auto sc = spritesOf(*c);
    // Has to be fatal, because the loop below indexes both lists by the length of the first.
    ASSERT_EQ(sa.size(), sb.size());
    ASSERT_FALSE(sa.empty());
    // A different number of particles is proof enough; with equal numbers, one differing position
    // settles it.
    bool cDiffers = sa.size() != sc.size();
    for (std::size_t i = 0; i < sa.size(); ++i) {
        EXPECT_EQ(sa[i].position, sb[i].position);
        EXPECT_EQ(sa[i].size, sb[i].size);
        EXPECT_EQ(sa[i].color, sb[i].color);
        if (i < sc.size() && sa[i].position != sc[i].position) {
            cDiffers = true;
        }
    }
    EXPECT_TRUE(cDiffers) << "another seed gives other particles";

    // Playing again from the start replays the same particles.
    a->stop();
    a->clear();
    a->play();
    b->stop();
    b->clear();
    b->play();
    // After the restart the two systems are compared with each other. clear() dropped the old
    // particles, so only newly emitted ones take part.
    runFor(0.5f);
    const auto ra = spritesOf(*a);
    const auto rb = spritesOf(*b);
    ASSERT_EQ(ra.size(), rb.size());
    for (std::size_t i = 0; i < ra.size(); ++i) {
        EXPECT_EQ(ra[i].position, rb[i].position);
    }
}

TEST_F(ParticleSystemTest, QualityMultiplierThinsRatesAndBursts) {
    ParticleSystem::setQualityMultiplier(0.5f);
    ParticleSystem* ps = makeSystem();
    ps->rateOverTime = 30.0f;
    ps->bursts = {burst(0.0f, 10)};
    runFor(1.0f);
    // The rate yields 30 x 0.5 = 15 in one second and the burst 10 x 0.5 = 5. The emit(4) below
    // then adds its full 4.
    EXPECT_EQ(ps->particleCount(), 15 + 5);
    ps->emit(4);
    EXPECT_EQ(ps->particleCount(), 24) << "an explicit emit() is not thinned";

    ParticleSystem::setQualityMultiplier(-3.0f);
    // Negative multipliers are clamped to 0.
    EXPECT_EQ(ParticleSystem::qualityMultiplier(), 0.0f);
}

TEST_F(ParticleSystemTest, LowEngineQualityEmitsFewer) {
    engine::QualitySettings::setQualityLevel(engine::QualitySettings::kLow);
    ParticleSystem* ps = makeSystem();
    ps->bursts = {burst(0.0f, 10)};
    runFor(0.1f);
    // The level goes back up before the check, and no frame runs in between, so the five particles
    // that the low level left of ten are unaffected.
    engine::QualitySettings::setQualityLevel(engine::QualitySettings::kHigh);
    EXPECT_EQ(ps->particleCount(), 5);
}

// Each system emits one particle at the origin and only then moves to x = 5. A point shape adds no
// offset, so x reads 5 for a particle that is carried along and 0 for one left behind.
TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterAndWorldParticlesStayBehind) {
    ParticleSystem* local = makeSystem("Local");
    ParticleSystem* world = makeSystem("World");
    world->simulationSpace = ParticleSystem::SimulationSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        ps->shape.type = engine::ParticleShapeType::Point;
        ps->emit(1);
        ps->transform().setPosition({5.0f, 0.0f, 0.0f});
    }
    eng.runFrame();
    EXPECT_NEAR(spritesOf(*local).at(0).position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(spritesOf(*world).at(0).position.x, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, GravityDragAndLifetimeCurvesShapeEachParticle) {
    ParticleSystem* ps = makeSystem();
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->shape.type = engine::ParticleShapeType::Point;
    ps->startLifetime = 1.0f;
    ps->startSize = 2.0f;
    ps->startColor = engine::Color(1, 1, 1, 1);
    ps->gravityModifier = 1.0f;
    ps->sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    ps->colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 0, 0, 0}}};
    ps->emit(1);
    // Stepping the system directly lets exactly 10 x 0.05 = 0.5 s pass, half the lifetime. Size is
    // then 2 x 0.5 = 1, and alpha and green are halfway from 1 to 0.
    for (int i = 0; i < 10; ++i) {
        ps->simulate(0.05f);
    }
    const auto s = spritesOf(*ps).at(0);
    EXPECT_NEAR(s.size, 1.0f, 1e-4f);
    EXPECT_NEAR(s.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(s.color.g, 0.5f, 1e-4f);
    // Falling from rest for half a second: about 1.2 m.
    EXPECT_NEAR(s.position.y, -0.5f * 9.81f * 0.25f, 0.15f);
    // The exact fall is 1.23 m, but steps of 0.05 s give 1.10 or 1.35 depending on whether
    // position or velocity advances first. The tolerance of 0.15 above admits both.
    EXPECT_LT(s.position.y, 0.0f);
}

// Samples the shapes directly with their own seeded generator, so no engine is needed and the same
// 500 samples come up on each run.
TEST(ParticleShapeTest, SamplesStayInsideTheirShapes) {
    struct ShapeCase {
        engine::ParticleShapeType type;
        const char* name;
    };
    const ShapeCase cases[] = {{engine::ParticleShapeType::Point, "point"},
                               {engine::ParticleShapeType::Sphere, "sphere"},
                               {engine::ParticleShapeType::Hemisphere, "hemisphere"},
                               {engine::ParticleShapeType::Cone, "cone"},
                               {engine::ParticleShapeType::Circle, "circle"}};
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ParticleShape shape;
        shape.type = c.type;
        shape.radius = 0.5f;
        shape.angle = 30.0f;
        engine::ParticleRandom random(3);
        for (int i = 0; i < 500; ++i) {
            const auto s = shape.sample(random);
            // Fatal checks end the test at the first bad sample instead of reporting up to 500
            // failures for a shape.
            ASSERT_NEAR(glm::length(s.direction), 1.0f, 1e-4f);
            ASSERT_LE(glm::length(s.position), 0.5f + 1e-4f);
            switch (c.type) {
            case engine::ParticleShapeType::Point:
                ASSERT_EQ(s.position, glm::vec3(0.0f));
                break;
            case engine::ParticleShapeType::Hemisphere:
                ASSERT_GE(s.position.y, 0.0f);
                break;
            case engine::ParticleShapeType::Cone:
                ASSERT_EQ(s.position.y, 0.0f);
                // The cone opens around +y, so a direction within 30 degrees of that axis has a y
                // of at least cos 30 = 0.866.
                ASSERT_GE(s.direction.y, std::cos(glm::radians(30.0f)) - 1e-4f);
                break;
            case engine::ParticleShapeType::Circle:
                ASSERT_EQ(s.position.y, 0.0f);
                ASSERT_EQ(s.direction.y, 0.0f);
                break;
            // Nothing to add to the unit direction and the radius limit checked above for each
            // shape.
            case engine::ParticleShapeType::Sphere:
                break;
            }
        }
    }
}

TEST_F(ParticleSystemTest, TemplateDataConfiguresTheSystemAndBadValuesKeepDefaults) {
    // nlohmann reads a braced list as an object when each element is a pair starting with a
    // string, and as an array otherwise. So the name and value pairs become fields, while {0.2,
    // 0.4} stays an array holding a minimum and a maximum.
    const nlohmann::json description = {
        {"name", "Sparks"},
        {"components",
         {{{"type", "ParticleSystem"},
           {"duration", 0.5},
           {"looping", false},
           {"startLifetime", {0.2, 0.4}},
           {"startColor", {{1, 1, 0, 1}, {1, 0.5, 0, 1}}},
           {"simulationSpace", "world"},
           {"stopAction", "destroy"},
           {"rateOverTime", 0},
           {"bursts", {{{"time", 0}, {"count", {12, 16}}}}},
           {"shape", {{"type", "hemisphere"}, {"radius", 0.3}}},
           {"sizeOverLifetime", {{0, 1}, {1, 0}}},
           {"colorOverLifetime", {{0, 1, 1, 1, 1}, {1, 1, 1, 1, 0}}},
           {"sprite", "FX-Star"},
           {"additive", true}}}}};
    engine::Template tpl(description, "test:Sparks");
    auto* copy = engine::instantiate(tpl)->getComponent<ParticleSystem>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->duration, 0.5f);
    EXPECT_FALSE(copy->looping);
    EXPECT_EQ(copy->startLifetime, engine::FloatRange(0.2f, 0.4f));
    EXPECT_EQ(copy->startColor.max, engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(copy->simulationSpace, ParticleSystem::SimulationSpace::World);
    EXPECT_EQ(copy->stopAction, ParticleSystem::StopAction::Destroy);
    ASSERT_EQ(copy->bursts.size(), 1u);
    EXPECT_EQ(copy->bursts[0].minCount, 12);
    EXPECT_EQ(copy->bursts[0].maxCount, 16);
    EXPECT_EQ(copy->shape.type, engine::ParticleShapeType::Hemisphere);
    EXPECT_FLOAT_EQ(copy->shape.radius, 0.3f);
    EXPECT_EQ(copy->sizeOverLifetime.keys.size(), 2u);
    EXPECT_EQ(copy->colorOverLifetime.keys.size(), 2u);
    EXPECT_EQ(copy->sprite, "FX-Star");
    EXPECT_TRUE(copy->additive);
    // One frame fires the burst at time 0. Its particles live at least 0.2 s, so the destroy
    // action cannot have removed the copy yet.
    eng.runFrame();
    EXPECT_GE(copy->particleCount(), 12);

    // A copy takes the settings over directly; written out, it says all its original says.
    const auto written = [](ParticleSystem& ps) {
        // Comparing the JSON that describe() writes covers each field it reports without naming
        // them here.
        nlohmann::json fields = nlohmann::json::object();
        engine::JsonFieldWriter writer(fields, nullptr);
        ps.describe(writer);
        return fields;
    };
    auto* original = tpl.root()->getComponent<ParticleSystem>();
    ASSERT_NE(original, nullptr);
    // These three are set on the template's root after the first copy was made and are not in the
    // JSON, so the second copy can only get them from the root itself.
    original->seed = 11;
    original->drag = 0.25f;
    original->material = "Materials/Spark";
    auto* second = engine::instantiate(tpl)->getComponent<ParticleSystem>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(written(*second), written(*original));
    EXPECT_EQ(second->seed, 11);

    // The capture has to exist before the template is built, or errors logged while reading the
    // data would be missed.
    engine::log::LogCapture capture;
    const nlohmann::json broken = {{"name", "Broken"},
                                   {"components",
                                    {{{"type", "ParticleSystem"},
                                      {"stopAction", "explode"},
                                      {"startSize", "big"},
                                      {"shape", {{"type", "donut"}}},
                                      {"bursts", {{{"time", "soon"}}}},
                                      {"colorOverLifetime", {{0, 1}}}}}}};
    engine::Template bad(broken, "test:Broken");
    auto* kept = bad.root()->getComponent<ParticleSystem>();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->stopAction, ParticleSystem::StopAction::None);
    EXPECT_EQ(kept->startSize, engine::FloatRange(1.0f));
    EXPECT_EQ(kept->shape.type, engine::ParticleShapeType::Cone);
    // A bad time drops the whole burst; it does not leave one with a default time.
    EXPECT_TRUE(kept->bursts.empty());
    EXPECT_TRUE(kept->colorOverLifetime.keys.empty());
    // Five fields are broken above, and each has to report at least one error.
    EXPECT_GE(capture.count(engine::log::Level::Error), 5);
    EXPECT_TRUE(capture.contains("explode"));
}

} // namespace
