/*
 * Tests templates: object trees read from JSON resources, kept as prototypes outside any scene,
 * and copied by instantiate. Mover carries plain fields and several kinds of reference, which lets
 * the tests see whether a copy points into itself, back at its source or to an outside object. The
 * suite writes its resource files once, some with deliberate faults, and LogCapture checks the
 * messages those cause.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Ref;

namespace {

struct Mover : engine::Component {
    float speed = 1.0f;
    int team = 0;
    Ref<GameObject> target;
    Ref<Mover> partner;
    std::vector<Ref<GameObject>> waypoints;
    // This and the next field are observations for the tests and are left out of describe(),
    // unlike the data above.
    int awakeCalls = 0;
    bool targetKnownAtAwake = false;

    void awake() override {
        ++awakeCalls;
        // Records whether the reference was already resolved when awake ran; checking it later
        // could not show that.
        targetKnownAtAwake = static_cast<bool>(target);
    }
    void describe(engine::FieldVisitor& f) override {
        f.field("speed", speed);
        f.field("team", team);
        f.field("target", target);
        f.field("partner", partner);
        f.field("waypoints", waypoints);
    }
};

} // namespace

// Makes "Mover" in the JSON files resolvable to this type.
BB_REGISTER_COMPONENT(Mover)

namespace {

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class TemplateTest : public ::testing::Test {
protected:
    // One folder per process: ctest runs the cases of this suite side by side.
    static fs::path assets() {
        return fs::path(BUMPBALL_TEST_TMP) / ("template-assets-" + std::to_string(::getpid()));
    }
    static void TearDownTestSuite() { fs::remove_all(assets()); }

    static void SetUpTestSuite() {
        fs::remove_all(assets());
        // Reference paths start at the object that owns the component: "Body/Eye" goes down two
        // levels, an empty path means the object itself, and null leaves the entry unset. The
        // field "bogus", the type "NoSuchThing" and the text given for speed are wrong on purpose,
        // and loading must report them and carry on.
        writeFile(assets() / "resources/Game/Player.json", R"({
            "name": "Player", "layer": 10, "position": [1, 2, 3], "rotation": [0, 90, 0],
            "components": [
                {"type": "Mover", "speed": 4.5, "team": 2, "target": {"ref": "Body/Eye"},
                 "partner": {"ref": "Body", "component": "Mover"},
                 "waypoints": [{"ref": "Body"}, null, {"ref": ""}], "bogus": 1},
                {"type": "NoSuchThing"}
            ],
            "children": [
                {"name": "Body", "active": false, "components": [{"type": "Mover", "speed": "fast"}],
                 "children": [{"name": "Eye", "scale": [2, 2, 2]}]}
            ]})");
        writeFile(assets() / "resources/Game/Ball.json", R"({"name": "Ball", "layer": 9})");
        // Cut off in the middle, so it cannot be parsed.
        writeFile(assets() / "resources/Game/Broken.json", R"({"name": "Broken", )");
    }

    engine::testing::TestEngine eng{assets()};
};

TEST_F(TemplateTest, CopiesCarryNamesLayersPlacementAndFields) {
    // Has to exist before load(), which writes the messages checked below.
    engine::log::LogCapture log;
    engine::Template* tpl = engine::Resources::load("Game/Player");
    ASSERT_NE(tpl, nullptr);
    EXPECT_TRUE(log.contains("unknown field 'bogus'"));
    EXPECT_TRUE(log.contains("unknown component type 'NoSuchThing'"));
    EXPECT_TRUE(log.contains("'speed' should be a number"));

    GameObject* copy = engine::instantiate(*tpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Player(Clone)");
    EXPECT_EQ(copy->layer(), 10);
    EXPECT_NEAR(glm::distance(copy->transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // A turn of 90 degrees about y takes the forward axis from +z to +x.
    EXPECT_NEAR(glm::distance(copy->transform().forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    GameObject* body = copy->findChild("Body");
    GameObject* eye = copy->findChild("Body/Eye");
    ASSERT_TRUE(body && eye);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(eye->transform().localScale(), glm::vec3(2));

    Mover* m = copy->getComponent<Mover>();
    EXPECT_FLOAT_EQ(m->speed, 4.5f);
    EXPECT_EQ(m->team, 2);
    // References point into the copy, never back into the template.
    EXPECT_EQ(m->target.get(), eye);
    // The reference is found although Body is inactive.
    EXPECT_EQ(m->partner.get(), body->getComponent<Mover>());
    // The null entry keeps its place, so the list has 3 elements and the later index stays right.
    ASSERT_EQ(m->waypoints.size(), 3u);
    EXPECT_EQ(m->waypoints[0].get(), body);
    EXPECT_EQ(m->waypoints[1].get(), nullptr);
    EXPECT_EQ(m->waypoints[2].get(), copy);
    // Every object of the copy existed, fields set, before the first awake.
    EXPECT_TRUE(m->targetKnownAtAwake);
    EXPECT_EQ(body->getComponent<Mover>()->awakeCalls, 0); // inactive: not yet awake
    // The search begins at the object itself, so the root's Mover comes before Body's.
    EXPECT_EQ(copy->getComponentInChildren<Mover>(true), m);
}

TEST_F(TemplateTest, TheTemplateIsCachedNeverAwakeAndItsChangesReachLaterCopies) {
    engine::Template* tpl = engine::Resources::load("Game/Player");
    // The leading slash and the extension are ignored, so both spellings reach the same cached
    // template.
    EXPECT_EQ(engine::Resources::load("/Game/Player.json"), tpl);
    GameObject* first = engine::instantiate(*tpl);
    Mover* prototype = tpl->root()->getComponent<Mover>();
    EXPECT_TRUE(tpl->root()->isPrototype());
    EXPECT_EQ(tpl->root()->scene(), nullptr);
    EXPECT_EQ(prototype->awakeCalls, 0);
    // Changes the shared prototype. first was copied earlier and keeps 4.5, while second is copied
    // afterwards and gets 9.
    prototype->speed = 9.0f;
    // The position given here replaces the stored (1, 2, 3). glm::quat takes w first, so this
    // rotation is the identity.
    GameObject* second = engine::instantiate(*tpl, glm::vec3(0, 0, 5), glm::quat(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(first->getComponent<Mover>()->speed, 4.5f);
    EXPECT_FLOAT_EQ(second->getComponent<Mover>()->speed, 9.0f);
    EXPECT_EQ(second->transform().position(), glm::vec3(0, 0, 5));
    eng.frames(2);
    EXPECT_EQ(prototype->awakeCalls, 0);
    // Both copies hold two Movers, but those on the inactive Body are not counted, which leaves 1
    // + 1 = 2.
    EXPECT_EQ(engine::findObjectsOfType<Mover>().size(), 2u); // the template is in no scene
}

TEST_F(TemplateTest, CopyingALiveObjectRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject* outside = engine::createObject("Outside");
    GameObject* original = engine::instantiate(*engine::Resources::load("Game/Player"));
    Mover* m = original->getComponent<Mover>();
    // Replaces the three loaded entries with one reference outside the tree and one inside it, to
    // see both treated differently by the copy.
    m->waypoints = {outside->ref(), original->findChild("Body")->ref()};
    GameObject* parent = engine::createObject("Team");
    GameObject* copy = engine::instantiate(*original, &parent->transform());
    // The suffix is added to the source's current name, which already had one.
    EXPECT_EQ(copy->name(), "Player(Clone)(Clone)");
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    // The local position is carried over and now applies relative to the new parent.
    EXPECT_EQ(copy->transform().localPosition(), original->transform().localPosition());
    Mover* c = copy->getComponent<Mover>();
    EXPECT_EQ(c->target.get(), copy->findChild("Body/Eye"));
    ASSERT_EQ(c->waypoints.size(), 2u);
    // Outside has no counterpart in the copy, so the reference stays on the same object; the next
    // one moves to the copy's own Body.
    EXPECT_EQ(c->waypoints[0].get(), outside);
    EXPECT_EQ(c->waypoints[1].get(), copy->findChild("Body"));
}

TEST_F(TemplateTest, MissingOrBrokenResourcesGiveNullAndAnErrorLine) {
    engine::log::LogCapture log;
    // Three different failures: no such file, malformed JSON, and a path leading out of the
    // resource folder. Each gives null and at least one error is expected for each.
    EXPECT_EQ(engine::Resources::load("Game/Nothing"), nullptr);
    EXPECT_EQ(engine::Resources::load("Game/Broken"), nullptr);
    EXPECT_EQ(engine::Resources::load("../outside"), nullptr);
    EXPECT_GE(log.count(engine::log::Level::Error), 3);
    const std::vector<engine::Template*> all = engine::Resources::loadAll("Game");
    ASSERT_EQ(all.size(), 2u); // the broken one is skipped
    // Relies on loadAll returning a fixed order, by name here; a plain directory listing would not
    // promise one.
    EXPECT_EQ(all[0]->root()->name(), "Ball");
    EXPECT_EQ(all[1]->root()->name(), "Player");
}

TEST_F(TemplateTest, ComponentsAddedInCodeAreCopiedToo) {
    // Local to this test and not registered, so copying cannot depend on looking the type up by
    // name. The value travels through describe().
    struct Plain : engine::Component {
        int value = 0;
        void describe(engine::FieldVisitor& f) override { f.field("value", value); }
    };
    GameObject* o = engine::createObject("Thing");
    o->addComponent<Plain>()->value = 7;
    GameObject* copy = engine::instantiate(*o);
    ASSERT_NE(copy->getComponent<Plain>(), nullptr);
    EXPECT_EQ(copy->getComponent<Plain>()->value, 7);
}

} // namespace
