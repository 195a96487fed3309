/*
 * Checks when destruction takes effect and which hooks run on the way. The tests create objects in
 * the fixture's engine, call destroy() and run frames, then compare the shared journal that
 * Recorder components write to, along with handles, lookups and the world's object list. The order
 * of journal entries matters, so a test that cares only about a later stage clears the journal
 * first.
 */
#include "Recorder.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/Find.h"
#include "engine/core/Testing.h"

#include <gtest/gtest.h>

using coretest::journal;
using coretest::Recorder;
using engine::GameObject;
using engine::Ref;
using Journal = std::vector<std::string>;

namespace {

// Notes the names in the order the engine reports them, so a test can check the order as well as
// the number.
struct DestroyWatcher : engine::EngineSystem {
    std::vector<std::string> seen;
    void onObjectDestroyed(GameObject& o) override { seen.push_back(o.name()); }
};

class DestroyTest : public ::testing::Test {
protected:
    // The journal is shared by all tests, so entries of the test before must go.
    void SetUp() override { journal().clear(); }
    engine::testing::TestEngine eng;
};

TEST_F(DestroyTest, DestructionWaitsForTheEndOfTheFrameThenHandlesReadNone) {
    struct DestroysInUpdate : engine::Component {
        Ref<GameObject> victim;
        bool victimStillThere = false;
        void update() override {
            if (victim) {
                engine::destroy(victim.get());
                // Read right after destroy(), in the same update: the handle still holds and the
                // component can still be found.
                victimStillThere = victim && victim->getComponent<Recorder>() != nullptr;
            }
        }
    };
    GameObject* victim = engine::createObject("Victim");
    Recorder* r = victim->addComponent<Recorder>("V");
    Ref<GameObject> objectRef = victim->ref();
    Ref<Recorder> componentRef(r);
    auto* killer = engine::createObject("Killer")->addComponent<DestroysInUpdate>();
    // Set after the component was added but before the first frame, which is when update() first
    // looks at it.
    killer->victim = objectRef;

    eng.runFrame();
    EXPECT_TRUE(killer->victimStillThere);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(componentRef.get(), nullptr);
    EXPECT_TRUE(componentRef == nullptr);
    // Late update still ran in the frame of the destroy call; disable comes before destroy.
    EXPECT_EQ(journal(), (Journal{"V.awake", "V.onEnable", "V.start", "V.update", "V.lateUpdate", "V.onDisable",
                                  "V.onDestroy"}));
    EXPECT_EQ(engine::findObject("Victim"), nullptr);
}

TEST_F(DestroyTest, DestroyingAParentTakesItsChildrenAndTellsTheSystems) {
    auto* watcher = eng.addSystem(std::make_unique<DestroyWatcher>());
    GameObject* parent = engine::createObject("Parent");
    GameObject* child = engine::createObject("Child", &parent->transform());
    GameObject* other = engine::createObject("Other");
    Ref<GameObject> childRef = child->ref();
    engine::destroy(parent);
    engine::destroy(parent); // twice is harmless
    // The child is marked at once through its parent, before any frame has run.
    EXPECT_TRUE(child->isDestroyPending());
    eng.runFrame();
    EXPECT_FALSE(childRef);
    // The parent is reported before its child, and only once in spite of the second call.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"Parent", "Child"}));
    EXPECT_EQ(engine::detail::worldObjects().size(), 1u);
    EXPECT_EQ(engine::detail::worldObjects().front().get(), other);
    EXPECT_EQ(other->transform().childCount(), 0);
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
    GameObject* o = engine::createObject("A");
    Recorder* r = o->addComponent<Recorder>();
    Ref<Recorder> ref(r);
    eng.runFrame();
    engine::destroy(r);
    // The component stays on its object until the end of the frame, as a destroyed object does.
    EXPECT_EQ(o->getComponent<Recorder>(), r);
    eng.runFrame();
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o->ref());
}

TEST_F(DestroyTest, DestroyBeforeTheFirstFrameCompletesAtItsEndAndSkipsNeverAwokenComponents) {
    GameObject* o = engine::createObject("A");
    o->addComponent<Recorder>("A");
    engine::destroy(o);
    // The second frame would show up in the journal if any hook ran again after the destruction.
    eng.frames(2);
    EXPECT_EQ(journal(), (Journal{"A.awake", "A.onEnable", "A.start", "A.update", "A.lateUpdate", "A.onDisable",
                                  "A.onDestroy"}));
    journal().clear();
    GameObject* b = engine::createObject("B");
    // Switched off before the component is added, so awake() never gets to run.
    b->setActive(false);
    b->addComponent<Recorder>("B");
    engine::destroy(b);
    eng.runFrame();
    EXPECT_TRUE(journal().empty()); // never awake: no onDestroy either
}

TEST_F(DestroyTest, ObjectsMadeByOnDestroyInTheDyingTreeGoWithIt) {
    struct SpawnsChildWhenDestroyed : engine::Component {
        // Adds a child to a tree that is already being taken down.
        void onDestroy() override { engine::createObject("Orphan", &transform()); }
    };
    GameObject* o = engine::createObject("A");
    o->addComponent<SpawnsChildWhenDestroyed>();
    engine::destroy(o);
    eng.runFrame();
    // The late child must not be left behind with a parent that is gone.
    EXPECT_TRUE(engine::detail::worldObjects().empty());
}

TEST_F(DestroyTest, EngineShutdownDisablesAndDestroysWhatIsLeft) {
    {
        engine::testing::TestEngine inner;
        engine::createObject("A")->addComponent<Recorder>("A");
        inner.runFrame();
        // Leaves only what the engine's destructor does at the end of this block.
        journal().clear();
    }
    EXPECT_EQ(journal(), (Journal{"A.onDisable", "A.onDestroy"}));
    // The inner engine was current while it lived; the fixture's engine has to be current again
    // afterwards.
    EXPECT_EQ(engine::Engine::current(), &eng);
}

} // namespace
