/*
 * Tests loading, merging and unloading scenes from JSON files that the suite writes to a temporary
 * folder. Loads and unloads are requests that take effect at the end of a frame, so the tests
 * check the state both before and after runFrame. SceneProbe shows whether references were
 * resolved and whether start came before the first update.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using engine::GameObject;
using engine::LoadMode;
using engine::SceneManager;

namespace {

struct SceneProbe : engine::Component {
    engine::Ref<GameObject> camera;
    int updatesBeforeStart = 0;
    bool started = false;
    void start() override { started = true; }
    // Adds 1 for an update that arrives before start, so 0 means the order was kept.
    void update() override { updatesBeforeStart += started ? 0 : 1; }
    void describe(engine::FieldVisitor& f) override { f.field("camera", camera); }
};

} // namespace

// Lets the loader find the type by the name "SceneProbe" used in Menu.json.
BB_REGISTER_COMPONENT(SceneProbe)

namespace {

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class SceneTest : public ::testing::Test {
protected:
    // One folder per process: ctest runs the cases of this suite side by side.
    static fs::path assets() {
        return fs::path(BUMPBALL_TEST_TMP) / ("scene-assets-" + std::to_string(::getpid()));
    }
    static void TearDownTestSuite() { fs::remove_all(assets()); }

    // Runs once, before the first fixture object and its engine are built on this folder. Removing
    // it first clears leftovers of an earlier process that had the same id.
    static void SetUpTestSuite() {
        fs::remove_all(assets());
        // The position in this list is the build index: Splash 0, Menu 1, Game 2.
        writeFile(assets() / "scenes/build.json", R"(["Splash", "Menu", "Game"])");
        writeFile(assets() / "scenes/Splash.json", R"({"objects": [{"name": "Logo"}]})");
        // Canvas refers to Camera, which comes after it, so the reference can be resolved only
        // once the later object exists.
        writeFile(assets() / "scenes/Menu.json", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "SceneProbe", "camera": {"ref": "Camera"}}]},
            {"name": "Camera"}]})");
        writeFile(assets() / "scenes/Game.json", R"({"objects": [{"name": "Arena", "children": [{"name": "Goal"}]}]})");
    }

    // One frame is enough because a load completes at its end. The frame also runs the rest of the
    // engine, so objects already present are updated.
    engine::Scene* loadNow(int index, LoadMode mode) {
        engine::SceneLoad load = SceneManager::loadScene(index, mode);
        eng.runFrame();
        EXPECT_TRUE(load.isDone());
        return load.scene();
    }

    engine::testing::TestEngine eng{assets()};
};

TEST_F(SceneTest, LoadCompletesAtTheEndOfTheFrameAndStartsBeforeTheFirstUpdate) {
    int loadedEvents = 0;
    SceneManager::sceneLoaded.add(this, [&](engine::Scene& s) { loadedEvents += s.name() == "Menu"; });
    engine::SceneLoad load = SceneManager::loadScene(1);
    EXPECT_FALSE(load.isDone());
    EXPECT_EQ(engine::findObject("Canvas"), nullptr);
    eng.runFrame();
    ASSERT_TRUE(load.isDone());
    EXPECT_EQ(loadedEvents, 1);
    // sceneLoaded is static while the listener refers to a local counter, so it has to go before
    // the test returns.
    SceneManager::sceneLoaded.remove(this);
    EXPECT_EQ(load.scene()->name(), "Menu");
    EXPECT_EQ(load.scene()->buildIndex(), 1);
    EXPECT_EQ(SceneManager::activeScene(), load.scene());
    auto* probe = engine::findObjectOfType<SceneProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->camera.get(), engine::findObject("Camera"));
    // The objects arrived at the end of the frame, after its start and update phases; their start
    // falls in the next one.
    EXPECT_FALSE(probe->started);
    eng.runFrame();
    EXPECT_TRUE(probe->started);
    EXPECT_EQ(probe->updatesBeforeStart, 0);
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsSurvivors) {
    loadNow(0, LoadMode::Single);
    GameObject* keeper = engine::createObject("Keeper");
    GameObject* keeperChild = engine::createObject("Child", &keeper->transform());
    // Marked on the child, yet Keeper must survive too, as the flag works on the whole tree from
    // its root.
    keeperChild->markDontDestroyOnLoad(); // the whole root tree survives
    // A Ref turns false once its object is destroyed, whereas a raw pointer would be left
    // dangling.
    engine::Ref<GameObject> logo = engine::findObject("Logo")->ref();
    loadNow(1, LoadMode::Single);
    EXPECT_FALSE(logo);
    EXPECT_EQ(engine::findObject("Keeper"), keeper);
    // The scene holding the survivors is not part of this count.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::sceneAt(0)->name(), "Menu");
    EXPECT_EQ(keeper->scene()->name(), "DontDestroyOnLoad");
}

TEST_F(SceneTest, AdditiveLoadThenMergeAndUnload) {
    engine::Scene* menu = loadNow(1, LoadMode::Single);
    engine::Scene* game = loadNow(2, LoadMode::Additive);
    ASSERT_TRUE(menu && game);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(SceneManager::activeScene(), menu);
    // Moves the objects of game into menu, after which game no longer counts as a scene: 2 becomes
    // 1.
    SceneManager::mergeScenes(*game, *menu);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(engine::findObject("Arena/Goal")->scene(), menu);
    engine::Scene* splash = loadNow(0, LoadMode::Additive);
    engine::Ref<GameObject> logo = engine::findObject("Logo")->ref();
    SceneManager::unloadScene(*splash);
    EXPECT_TRUE(logo); // until the end of the frame
    eng.runFrame();
    EXPECT_FALSE(logo);
    EXPECT_FALSE(splash->isLoaded());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, AMissingSceneFailsAndLeavesTheLoadedOnesAlone) {
    loadNow(1, LoadMode::Single);
    engine::log::LogCapture log;
    engine::SceneLoad missing = SceneManager::loadScene("Nowhere");
    engine::SceneLoad badIndex = SceneManager::loadScene(7);
    eng.runFrame();
    // A failed load is also done, so code that waits for isDone() does not wait forever.
    EXPECT_TRUE(missing.isDone() && missing.failed());
    EXPECT_TRUE(badIndex.failed());
    // The old scene must not be dropped for a load that turns out to have nothing to put in its
    // place.
    EXPECT_NE(engine::findObject("Canvas"), nullptr);
    EXPECT_GE(log.count(engine::log::Level::Error), 2);
    EXPECT_EQ(SceneManager::buildIndexOf("Game"), 2);
}

} // namespace
