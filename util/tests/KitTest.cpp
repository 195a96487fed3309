/*
 * Runs the resource, scene object, scene action, wait and debug print helpers, mostly against a
 * live engine. The fixture writes a small asset folder with three templates and starts an engine
 * on it, so a path such as Props/A has known content. Tests load or copy those templates, run
 * frames where destruction or a wait needs them, and look in a log capture for the reports of
 * missing things.
 */
#include "util/EasyDebug.h"
#include "util/ResourcesHelper.h"
#include "util/SceneActions.h"
#include "util/SceneObjectExtensions.h"
#include "util/VelkorYielders.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {
// `value` is filled from the template's JSON through describe(), while `pokes` only counts calls
// at run time.
class Marker : public engine::Component {
public:
    int value = 0;
    int pokes = 0;
    void poke() { ++pokes; }
    // The field name must match the "value" key in the fixture's JSON, or the numbers 1 and 3
    // would not arrive.
    void describe(engine::FieldVisitor& f) override { f.field("value", value); }
};
} // namespace
// The templates name their component types as text, so the type must be registered under its name
// before one is loaded.
BB_REGISTER_COMPONENT(Marker)
BB_SCENE_ACTION(Marker, poke)

namespace {
class Kit : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path root = fs::path(BUMPBALL_TEST_TMP) / "kit-assets";
        // Files left by an earlier run are removed first, because the tests count everything found
        // in the folder.
        fs::remove_all(root);
        fs::create_directories(root / "resources" / "Props");
        std::ofstream(root / "resources" / "Props" / "A.json")
            << R"({"name": "A", "components": [{"type": "Marker", "value": 1}]})";
        // B carries no Marker. It is the gap that the component loaders have to skip and report.
        std::ofstream(root / "resources" / "Props" / "B.json") << R"({"name": "B"})";
        std::ofstream(root / "resources" / "Props" / "C.json")
            << R"({"name": "C", "components": [{"type": "Marker", "value": 3}]})";
        engine::Engine::Config config;
        config.assetsRoot = root;
        eng = std::make_unique<engine::Engine>(config);
    }
    std::unique_ptr<engine::Engine> eng;
};
} // namespace

TEST_F(Kit, TemplateComponentsComeInReverseLoadOrderWithAWarningForGaps) {
    engine::log::LogCapture log;
    // The load order is A, B, C. B is skipped and the rest is reversed, so C's 3 comes before A's
    // 1.
    std::vector<Marker*> markers = ResourcesHelper::LoadAllTemplateComponents<Marker>("Props");
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->value, 3);
    EXPECT_EQ(markers[1]->value, 1);
    EXPECT_TRUE(log.contains("Loaded more objects than found components"));
    // These components belong to the loaded templates themselves, not to copies in the scene.
    EXPECT_TRUE(markers[0]->gameObject().isPrototype());

    // Without this, the warning from the first load would still be captured and the check for its
    // absence would fail.
    log.clear();
    EXPECT_EQ(ResourcesHelper::LoadAllAssetsOfType<engine::Template>("Props").size(), 3u);
    EXPECT_FALSE(log.contains("Loaded more objects"));
    EXPECT_EQ(ResourcesHelper::LoadAllAssetsOfType<Marker>("Props").size(), 2u);
    EXPECT_TRUE(log.contains("Loaded more objects than were able to be converted into: Marker"));
}

TEST_F(Kit, InstantiatingHelpers) {
    Marker* copy = ResourcesHelper::InstantiateGetComponent<Marker>("Props/A");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->gameObject().isPrototype());
    EXPECT_EQ(copy->gameObject().name(), "A(Clone)");
    SceneObjectExtensions::stripCloneFromName(copy->gameObject());
    EXPECT_EQ(copy->gameObject().name(), "A");
    // Stripping a name that has no suffix left must not change it.
    SceneObjectExtensions::stripCloneFromName(copy->gameObject());
    EXPECT_EQ(copy->gameObject().name(), "A");

    EXPECT_EQ(ResourcesHelper::LoadAndInstantiateMany("Props/C", 3).size(), 3u);
    // Unlike the template component loader, this one keeps the load order.
    const std::vector<engine::GameObject*> all = ResourcesHelper::LoadAndInstantiateAll("Props");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name(), "A(Clone)");
    EXPECT_EQ(all[2]->name(), "C(Clone)");
    EXPECT_EQ(ResourcesHelper::LoadAndInstantiateAllTemplateComponents<Marker>("Props").size(), 2u);

    engine::log::LogCapture log;
    // A missing resource gives null from the single-object helpers and an empty list from the one
    // that makes many.
    EXPECT_EQ(ResourcesHelper::LoadAndInstantiate("Props/Missing"), nullptr);
    EXPECT_EQ(ResourcesHelper::InstantiateGetComponent<Marker>("Props/Missing"), nullptr);
    EXPECT_TRUE(ResourcesHelper::LoadAndInstantiateMany("Props/Missing", 2).empty());

    engine::GameObject* parent = engine::createObject("Parent");
    // The child keeps its world position at x = 0, so under a parent at x = 5 its local x becomes
    // -5.
    parent->transform().setPosition({5, 0, 0});
    engine::GameObject* child =
        ResourcesHelper::InstantiateAndParent(ResourcesHelper::Load<engine::Template>("Props/B"), &parent->transform());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_FLOAT_EQ(child->transform().position().x, 0.0f); // world placement kept
}

TEST_F(Kit, ParentAndResetTakesTheParentsOrigin) {
    engine::GameObject* parent = engine::createObject("Parent");
    // The parent is rotated and the child starts with an offset and a scale of its own. Local
    // values are compared because they are what the reset sets; world values follow the parent.
    parent->transform().setLocalRotation(engine::fromEulerDegrees({0, 90, 0}));
    engine::GameObject* child = engine::createObject("Child");
    child->transform().setPosition({3, 4, 5});
    child->transform().setLocalScale({2, 2, 2});
    TransformExtension::parentAndReset(child->transform(), &parent->transform());
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_EQ(child->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(child->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(Kit, TextureHelpersReportMissingThingsAndChangeNothing) {
    engine::GameObject* plain = engine::createObject("NoRenderer");
    engine::log::LogCapture log;
    // The prefetched list is shared, so its size is compared with the size at the start of this
    // test and not with zero.
    const std::size_t before = SceneObjectExtensions::prefetched().size();
    // -1 marks the failure, and a failed fetch adds no entry, so indices handed out earlier keep
    // their meaning.
    EXPECT_EQ(SceneObjectExtensions::PreFetchTexture(*plain, "Nope/Missing"), -1);
    EXPECT_TRUE(log.contains("could not found texture"));
    EXPECT_EQ(SceneObjectExtensions::prefetched().size(), before);
    SceneObjectExtensions::setPrefetchedTexture(*plain, 99);
    EXPECT_TRUE(log.contains("invealid index"));
    // The material path is missing as well, but the missing renderer is reported.
    SceneObjectExtensions::setMaterial(*plain, "Nope/Missing");
    EXPECT_TRUE(log.contains("has no renderer"));
}

TEST_F(Kit, BoundSceneActionsCallTheirMethods) {
    auto* marker = engine::createObject("M")->addComponent<Marker>();
    SceneActionList list;
    // The same target and method may be added twice. Both entries are kept, so one invoke() calls
    // poke() twice.
    list.add(marker, "poke");
    list.add(marker, "poke");
    list.invoke();
    EXPECT_EQ(marker->pokes, 2);
    engine::log::LogCapture log;
    EXPECT_FALSE(SceneActions::invoke(*marker, "notAMethod"));
    EXPECT_TRUE(log.contains("notAMethod"));
    engine::destroy(&marker->gameObject());
    // destroy() takes effect in the course of a frame, so one has to run before the target is
    // really gone.
    eng->runFrame();
    list.invoke(); // gone targets are skipped
}

TEST_F(Kit, SharedWaitsCountGameTime) {
    struct Waiter : engine::Component {
        float resumedAt = -1.0f;
        engine::Routine run() {
            co_await VelkorYielders::waitHalfSecond;
            resumedAt = engine::Time::time();
        }
        void start() override { startRoutine(run()); }
    };
    auto* w = engine::createObject("Waiter")->addComponent<Waiter>();
    // Ten frames are about 0.17 s of game time. The 60 frozen frames add nothing, and the last 30
    // add 0.5 s, which takes the total past the half second.
    eng->run(10);
    engine::Time::setTimeScale(0.0f);
    eng->run(60);
    EXPECT_LT(w->resumedAt, 0.0f); // frozen
    engine::Time::setTimeScale(1.0f);
    eng->run(30);
    EXPECT_GE(w->resumedAt, 0.5f);
}

TEST(EasyDebug, FramesFormatsAndListsToTheLog) {
    engine::log::LogCapture log;
    EasyDebug::Log("kick-off");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "\n:::::\nkick-off\n:::::\n");
    // The frame repeats the given character five times. Placeholders are filled by index and
    // doubled braces become single ones. The inserted text "{5}" is not scanned again, so it stays
    // as it is.
    EasyDebug::Log("*", "score {0}:{1} {2} {{x}}", {"2", "1", "{5}"});
    EXPECT_EQ(log.lines()[1].text, "\n*****\nscore 2:1 {5} {x}\n*****\n");
    EasyDebug::printArray(std::vector<int>{1, 2, 3});
    EXPECT_EQ(log.lines()[2].text, "1\n2\n3");
    // std::map iterates in key order, so blue is printed before red.
    EasyDebug::printDictionary(std::map<std::string, int>{{"red", 2}, {"blue", 1}});
    EXPECT_EQ(log.lines()[3].text, "blue: 1\nred: 2");
    EasyDebug::printList(std::vector<int>{}); // nothing to print, no crash
    // The empty list wrote no line at all, so the count is still that of the four earlier calls.
    EXPECT_EQ(log.lines().size(), 4u);
}
