// Components that rearrange the world from inside every hook; run under the sanitizers this
// catches dangling pointers in the frame loop, destruction and routines.
#include "engine/core/EngineImpl.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Testing.h"

#include <gtest/gtest.h>

namespace {

// Every hook makes one random change through act(), so objects come, go and move while the engine
// is in the middle of calling hooks.
struct Chaos : engine::Component {
    engine::Ref<engine::GameObject> friendRef;

    // Gives nullptr for an empty world. The pick is used as an index, so the upper bound of
    // range() has to be exclusive.
    static engine::GameObject* anyObject() {
        const auto& all = engine::detail::worldObjects();
        if (all.empty()) {
            return nullptr;
        }
        return all[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(all.size())))].get();
    }

    // Acts five times, so the routine can stop itself, or destroy its own object, between two
    // waits.
    engine::Routine wander() {
        for (int i = 0; i < 5; ++i) {
            co_await engine::wait::nextFrame();
            act();
            co_await engine::wait::seconds(0.05f);
        }
    }

    void act() {
        // The pick may be this component's own object, or one that is already waiting to be
        // destroyed.
        engine::GameObject* target = anyObject();
        switch (engine::Random::range(0, 10)) {
        case 0: engine::createObject("Spawned", target ? &target->transform() : nullptr)->addComponent<Chaos>(); break;
        case 1: engine::destroy(target); break;
        case 2: if (target) { target->setActive(!target->activeSelf()); } break;
        // Only the object itself is ruled out as its own child; the target can still be an
        // ancestor of this one.
        case 3: if (target && target != &gameObject()) { target->transform().setParent(&transform(), false); } break;
        case 4: if (isActiveAndEnabled()) { startRoutine(wander()); } break;
        case 5: stopAllRoutines(); break;
        case 6: if (target) { friendRef = target->ref(); } break;
        // A copy takes the whole tree below the target with it, so without the limit the world
        // could multiply from call to call.
        case 7: if (target && engine::detail::worldObjects().size() < 200) { engine::instantiate(*target); } break;
        case 8: setEnabled(!enabled()); break;
        default: if (target) { engine::destroy(target->getComponent<Chaos>()); } break;
        }
        // The friend may have been destroyed since it was stored; the handle then reads as none.
        if (friendRef) {
            friendRef->setLayer(friendRef->layer() + 1);
        }
    }

    void awake() override { act(); }
    void onEnable() override { act(); }
    void start() override { act(); }
    void update() override { act(); }
    void fixedUpdate() override { act(); }
    void lateUpdate() override { act(); }
    void onDisable() override { act(); }
    void onDestroy() override { act(); }
    // Lets the handle travel with copies made by instantiate().
    void describe(engine::FieldVisitor& f) override { f.field("friend", friendRef); }
};

TEST(ChaosTest, RearrangingTheWorldFromEveryHookIsSafe) {
    for (std::uint32_t seed = 1; seed <= 32; ++seed) {
        // A fixed seed per round makes a failing run repeatable.
        engine::Random::seed(seed);
        engine::testing::TestEngine eng;
        for (int i = 0; i < 10; ++i) {
            engine::createObject("Root")->addComponent<Chaos>();
        }
        eng.frames(200);
        for (const auto& o : engine::detail::worldObjects()) {
            EXPECT_FALSE(o->isDestroyPending()) << "a destroyed object outlived its frame";
        }
        // Only active, enabled components are on the frame lists.
        for (const auto& list : eng.impl().lists) {
            for (const engine::Component* c : list) {
                // The lists may hold empty slots, which are passed over.
                if (c) {
                    EXPECT_TRUE(c->isActiveAndEnabled()) << "seed " << seed;
                }
            }
        }
    }
}

} // namespace
