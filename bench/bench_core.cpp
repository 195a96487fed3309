// Core overhead of one frame in a match-sized world: objects, per-frame hooks, routines, events.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Find.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

#include <benchmark/benchmark.h>

namespace {

// The two hooks pull against each other, so x stays bounded however long the run is: with one of
// each per frame it settles between 99 and 100.
struct Mover : engine::Component {
    float x = 0.0f;
    void update() override { x += 1.0f; }
    void fixedUpdate() override { x *= 0.99f; }
};
// Overrides no hook, so it adds to the component count without any update work of its own.
struct Passive : engine::Component {};
struct Ticker : engine::Component {
    int ticks = 0;
    // Never returns by itself: it sleeps at the co_await, counts once on each wake-up and waits
    // again.
    engine::Routine tick() {
        for (;;) {
            co_await engine::wait::seconds(0.1f);
            ++ticks;
        }
    }
};

// 100 objects, 200 components: half with frame hooks, a few running routines.
void buildMatch() {
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* o = engine::createObject("Object");
        o->addComponent<Mover>();
        o->addComponent<Passive>();
        // Holds for i = 0, 10, ... 90, so ten tickers come on top of the 200 other components.
        if (i % 10 == 0) {
            auto* t = o->addComponent<Ticker>();
            t->startRoutine(t->tick());
        }
    }
}

void BM_MatchFrame(benchmark::State& state) {
    engine::Engine eng;
    buildMatch();
    // Runs one frame untimed, so that work done only in the first frame stays out of the figure.
    eng.runFrame();
    for (auto _ : state) {
        eng.runFrame();
    }
    state.SetLabel("100 objects, 200+ components");
}
BENCHMARK(BM_MatchFrame);

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine eng;
    for (auto _ : state) {
        eng.runFrame();
    }
}
BENCHMARK(BM_EmptyFrame);

struct Listener {
    int n = 0;
    void onGoal() { ++n; }
};

void BM_EventRaiseTenListeners(benchmark::State& state) {
    engine::Event<> goal;
    // The event is given pointers into this array, so the listeners must stay in place for as long
    // as it is raised.
    Listener listeners[10];
    for (auto& l : listeners) {
        goal.add(&l, &Listener::onGoal);
    }
    for (auto _ : state) {
        goal.raise();
    }
    benchmark::DoNotOptimize(listeners[0].n);
}
BENCHMARK(BM_EventRaiseTenListeners);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    engine::Engine eng;
    engine::GameObject* original = engine::createObject("Player");
    original->addComponent<Mover>();
    for (int i = 0; i < 4; ++i) {
        engine::createObject("Part", &original->transform())->addComponent<Passive>();
    }
    for (auto _ : state) {
        // The frame is timed along with the copy and its removal; BM_EmptyFrame gives the cost of
        // a frame without objects for comparison.
        engine::destroy(engine::instantiate(*original));
        eng.runFrame();
    }
}
BENCHMARK(BM_InstantiateAndDestroy);

} // namespace

BENCHMARK_MAIN();
