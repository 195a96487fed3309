/*
 * Pins down when component hooks run: on adding, on activation, and in the phases of a frame.
 * Recorder components write each hook into the shared journal, TestEngine advances frames on
 * request, and the tests compare the whole journal, so an extra or misplaced call fails as surely
 * as a missing one. Further cases cover lookups below an object and the hook bits that decide
 * which components join the frame lists.
 */
#include "Recorder.h"

#include "engine/core/EngineImpl.h"
#include "engine/core/Find.h"
#include "engine/core/Testing.h"

#include <gtest/gtest.h>

using coretest::journal;
using coretest::Recorder;
using engine::GameObject;
using Journal = std::vector<std::string>;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The journal is a static that outlives a single test, so entries of the previous case would
    // otherwise show up in this one.
    void SetUp() override { journal().clear(); }
    Recorder* add(GameObject* o, std::string tag) {
        return o->addComponent<Recorder>(std::move(tag));
    }
    engine::testing::TestEngine eng;
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeUpdateThenLateUpdate) {
    GameObject* o = engine::createObject("A");
    add(o, "A");
    EXPECT_EQ(journal(), (Journal{"A.awake", "A.onEnable"}));
    eng.runFrame();
    EXPECT_EQ(journal(), (Journal{"A.awake", "A.onEnable", "A.start", "A.update", "A.lateUpdate"}));
}

TEST_F(LifecycleTest, StartComesOnceAfterEveryComponentOfTheBatchWasCreated) {
    GameObject* o = engine::createObject("A");
    add(o, "A");
    add(o, "B");
    eng.runFrame();
    journal().clear();
    // Off and on again without a frame between: both hooks run inside the setActive calls,
    // component by component. No start appears in the expected journal, since both components had
    // theirs in the first frame.
    o->setActive(false);
    o->setActive(true);
    eng.runFrame();
    EXPECT_EQ(journal(), (Journal{"A.onDisable", "B.onDisable", "A.onEnable", "B.onEnable", "A.update",
                                  "B.update", "A.lateUpdate", "B.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationBeforeAwake) {
    GameObject* parent = engine::createObject("P");
    GameObject* child = engine::createObject("C", &parent->transform());
    // The parent goes inactive before the component is added, so the child is inactive through its
    // parent and addComponent runs no hook. Activation later delivers awake and onEnable within
    // the setActive call, before another frame runs.
    parent->setActive(false);
    Recorder* r = add(child, "C");
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(r->isActiveAndEnabled());
    eng.runFrame();
    EXPECT_TRUE(journal().empty());
    parent->setActive(true);
    EXPECT_EQ(journal(), (Journal{"C.awake", "C.onEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNeverStartedOrUpdated) {
    GameObject* o = engine::createObject("A");
    o->setActive(false);
    Recorder* r = add(o, "A");
    // Switched off while still waiting for awake. Activating the object then brings awake alone;
    // onEnable, start and the updates wait until the component's own flag is set again.
    r->setEnabled(false);
    o->setActive(true);
    eng.frames(2);
    EXPECT_EQ(journal(), (Journal{"A.awake"}));
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_FALSE(r->isActiveAndEnabled());
    r->setEnabled(true);
    eng.runFrame();
    EXPECT_EQ(journal(), (Journal{"A.awake", "A.onEnable", "A.start", "A.update", "A.lateUpdate"}));
}

TEST_F(LifecycleTest, ComponentEnabledFlagIsSeparateFromObjectActivity) {
    GameObject* o = engine::createObject("A");
    Recorder* r = add(o, "A");
    eng.runFrame();
    o->setActive(false);
    EXPECT_TRUE(r->enabled());
    EXPECT_FALSE(r->isActiveAndEnabled());
    r->setEnabled(false); // no hook: already off through the object
    journal().clear();
    // The object is active again but the component's flag is still false, so nothing changes for
    // it. Setting the flag below is what finally runs onEnable.
    o->setActive(true);
    EXPECT_TRUE(journal().empty());
    r->setEnabled(true);
    EXPECT_EQ(journal(), (Journal{"A.onEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    struct Spawner : engine::Component {
        bool done = false;
        void update() override {
            if (!done) {
                // Without this guard every later update would add another Recorder and spoil the
                // second journal.
                done = true;
                gameObject().addComponent<Recorder>("late");
            }
        }
    };
    GameObject* o = engine::createObject("A");
    o->addComponent<Spawner>();
    eng.runFrame();
    // awake and onEnable run inside addComponent, in the middle of the update phase. start, update
    // and even lateUpdate of the same frame pass the newcomer by.
    EXPECT_EQ(journal(), (Journal{"late.awake", "late.onEnable"}));
    journal().clear();
    eng.runFrame();
    EXPECT_EQ(journal(), (Journal{"late.start", "late.update", "late.lateUpdate"}));
}

TEST_F(LifecycleTest, ChildrenFollowParentActivityAndKeepTheirOwnFlag) {
    GameObject* parent = engine::createObject("P");
    GameObject* child = engine::createObject("C", &parent->transform());
    child->setActive(false);
    parent->setActive(false);
    // Switching the parent off and on must not overwrite the child's own false flag; the child
    // becomes active once its own flag is set.
    parent->setActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(child->activeSelf());
    child->setActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, LookupsBelowAnObjectIncludeInactiveOnlyWhenAsked) {
    GameObject* root = engine::createObject("Root");
    GameObject* a = engine::createObject("A", &root->transform());
    GameObject* b = engine::createObject("B", &a->transform());
    GameObject* c = engine::createObject("C", &root->transform());
    Recorder* rb = add(b, "b");
    Recorder* rc = add(c, "c");
    // Makes B inactive through its parent, so lookups without the true argument skip rb and find
    // rc.
    a->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), rc);
    EXPECT_EQ(root->getComponentInChildren<Recorder>(true), rb); // depth-first: A/B before C
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{rb, rc}));
    EXPECT_EQ(root->findChild("A/B"), b);
    EXPECT_EQ(root->findChild("A/X"), nullptr);
    // The search upwards begins at the object itself, so b's own component is the answer.
    EXPECT_EQ(b->getComponentInParent<Recorder>(true), rb);
    EXPECT_EQ(engine::findObjectOfType<Recorder>(), rc);
    EXPECT_EQ(engine::findObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, OnlyComponentsWithAFrameHookJoinTheFrameLists) {
    struct Quiet : engine::Component {};
    static_assert(engine::detail::hookBitsOf<Quiet>() == 0);
    // The bits are a compile-time property of the type. Recorder also overrides awake, onEnable
    // and others, yet just the three per-frame hooks contribute here.
    static_assert(engine::detail::hookBitsOf<Recorder>() ==
                  (engine::detail::HookUpdate | engine::detail::HookLateUpdate | engine::detail::HookFixedUpdate));
    GameObject* o = engine::createObject("A");
    o->addComponent<Quiet>();
    // Quiet has no frame hook and leaves the list empty; adding the Recorder brings it to 1.
    EXPECT_EQ(eng.impl().lists[0].size(), 0u);
    add(o, "A");
    EXPECT_EQ(eng.impl().lists[0].size(), 1u);
}

} // namespace

namespace {
struct ExitListener : engine::Component {
    void onCollisionExit(const engine::Collision&) override {}
};
struct TriggerListener : engine::Component {
    void onTriggerEnter(const engine::TriggerContact&) override {}
};
// Overrides nothing itself; the test below expects the handler inherited from ExitListener to
// count just the same.
struct InheritsAListener : ExitListener {};
} // namespace

TEST_F(LifecycleTest, OnlyTypesThatOverrideAContactHandlerAreToldOfContacts) {
    using engine::detail::hookBitsOf;
    using engine::detail::HookCollisionEnter;
    using engine::detail::HookCollisionExit;
    using engine::detail::HookCollisionStay;
    using engine::detail::HookTrigger;
    constexpr auto contactBits = HookCollisionEnter | HookCollisionStay | HookCollisionExit | HookTrigger;
    static_assert((hookBitsOf<Recorder>() & contactBits) == 0);
    static_assert(hookBitsOf<ExitListener>() == HookCollisionExit);
    static_assert(hookBitsOf<TriggerListener>() == HookTrigger);
    static_assert(hookBitsOf<InheritsAListener>() == HookCollisionExit);
    GameObject* o = engine::createObject("A");
    // The same answer must be available at run time from the component instance, not just from the
    // type.
    EXPECT_TRUE(o->addComponent<ExitListener>()->hasHook(HookCollisionExit));
    EXPECT_FALSE(o->addComponent<TriggerListener>()->hasHook(HookCollisionEnter));
}
