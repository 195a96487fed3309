// Four characters scrumming over the ball on a floor: the cost of one rendered frame with their
// drive, spin, kicks and shoves (and the physics step it contains).
#include "physics/Layers.h"
#include "physics/BaseCharacter.h"
#include "physics/PhysicsCharacter.h"
#include "physics/PhysicsSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace {

// The scene is built once per call, before the timing loop. Each timed pass first brings the four
// buttons to the wanted state and then runs a single frame, so the button handlers' cost is in the
// figure too.
void BM_FourCharactersAndTheBall(benchmark::State& state) {
    engine::log::setEchoToStderr(false);
    engine::Engine::Config config;
    config.assetsRoot = BUMPBALL_ASSETS_DIR;
    config.headless = true;
    engine::Engine eng(config);
    engine::PhysicsSystem::ensure(eng);
    engine::GameObject* floor = engine::createObject("Floor");
    floor->setLayer(Layers::Ground);
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<engine::BoxCollider>()->setSize({40, 1, 40});
    engine::GameObject* ball = engine::createObject("Ball");
    ball->setLayer(Layers::Ball);
    ball->transform().setPosition({0, 0.5f, 0});
    ball->addComponent<engine::Rigidbody>()->setMass(PhysicsSettings::ballMass);
    ball->addComponent<engine::SphereCollider>();

    engine::Template* tpl = engine::Resources::load("Characters/Bumper");
    std::vector<PhysicsCharacter*> characters;
    // A template that fails to load ends this loop at once; the benchmark then still runs, but
    // only over the floor and the ball.
    for (int i = 0; i < 4 && tpl; ++i) {
        const float angle = static_cast<float>(i) * 90.0f;
        const glm::quat facing = glm::angleAxis(glm::radians(angle + 180.0f), glm::vec3(0, 1, 0));
        // Each character stands 3 units from the centre with its local +z pointing at it. For i =
        // 0 the turn is 180 degrees and the place (0, 0, 3); for i = 1 it is 270 degrees and (3,
        // 0, 0).
        const glm::vec3 at = facing * glm::vec3(0, 0, -3);
        engine::GameObject* o = engine::instantiate(*tpl, at, facing);
        o->getComponent<BaseCharacter>()->Activate();
        auto* pc = o->getComponent<PhysicsCharacter>();
        pc->onRoundStart();
        characters.push_back(pc);
    }
    int frame = 0;
    for (auto _ : state) {
        // Everyone drives for a second, then spins for half a second.
        const bool drive = frame % 90 < 60;
        for (PhysicsCharacter* pc : characters) {
            // Comparing with the character's own flag sends a call only where the state differs
            // from the wanted one, which changes at frame 60, at frame 90 and so on.
            if (drive != pc->buttonDown) {
                drive ? pc->buttonPressed() : pc->buttonReleased();
            }
        }
        eng.runFrame();
        ++frame;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FourCharactersAndTheBall);

} // namespace

BENCHMARK_MAIN();
