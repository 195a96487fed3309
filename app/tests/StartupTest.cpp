/*
 * Boots the game over a real data folder and checks what start-up leaves behind: the start
 * counter, the tutorial flag, the first state and the splash. A GameRun stands for one launch, and
 * its constructor and destructor both reset the static state, so runs in one case share just the
 * saved files. As that state is static, one run must be gone before the next begins. Startup gives
 * its cases an empty data folder, while SplashTiming writes three tiny scenes and raises the
 * completion event itself, to measure how long the splash stays.
 */
#include "engine/core/tests/CaseFolder.h"
#include "app/AllStates.h"
#include "app/AppReset.h"
#include "app/GameBoot.h"
#include "app/GameInitialization.h"
#include "app/GameState.h"
#include "app/InitSceneLoader.h"
#include "app/VelkorGame.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "persistence/AtomicFile.h"
#include "persistence/DataContainer.h"
#include "persistence/IntContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A folder of the running case's own.
fs::path freshFolder(const std::string& name) {
    const fs::path folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP) / name;
    // Clears what an earlier execution may have left, since a leftover record would change the
    // counts; a folder that does not exist yet is no error.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

int storedStartCount() {
    // Asks for the record by name and not GameInitialization, so that cases can compare the stored
    // count with the one in use.
    return DataContainer::create<IntContainer>("StartCount")->data;
}

// One run of the game as the executable does it: a headless engine on the authored assets.
class GameRun {
public:
    GameRun() {
        // Comes before the engine, so that nothing from an earlier case is still subscribed or
        // counted when the game boots.
        resetAppForNewRun();
        engine::Engine::Config config;
        config.assetsRoot = BUMPBALL_ASSETS_DIR;
        eng = std::make_unique<engine::Engine>(config);
        bootGame();
    }
    ~GameRun() {
        // The engine goes first: its objects are destroyed while the static state is still in
        // place, and the reset then clears what they leave.
        eng.reset();
        resetAppForNewRun();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Frames until the condition holds (at most `limit`); false if it never did.
    bool runUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            eng->runFrame();
        }
        // Asked once more after the loop, so a condition met by the very last frame still counts.
        return done();
    }

    std::unique_ptr<engine::Engine> eng;
};

class Startup : public ::testing::Test {
protected:
    // The path is set before a test body can create its GameRun, and a run local to the body ends
    // before TearDown, so anything saved while shutting down still lands in this folder.
    void SetUp() override { engine::app::setPersistentDataPath(freshFolder("startup-data")); }
    void TearDown() override { engine::app::resetPersistentDataPath(); }
};
} // namespace

TEST_F(Startup, FirstRunCountsOneAndWritesItWhenStarted) {
    GameRun run;
    ASSERT_TRUE(run.runUntil([] { return GameInitialization::isInitialized(); }));
    EXPECT_EQ(GameInitialization::gameStartCount(), 1);
    EXPECT_FALSE(GameInitialization::isTutorialCompleted());
    // The count is already 1 in memory once start-up is complete, but it is written a step later.
    run.eng->runFrame(); // start() of the start-up component
    EXPECT_EQ(storedStartCount(), 1);

    ASSERT_NE(VelkorGame::Instance(), nullptr);
    ASSERT_NE(VelkorGame::Instance()->currentState(), nullptr);
    EXPECT_EQ(VelkorGame::Instance()->currentState()->id(), GameStateID::PreGame);
    // The current state is the leaf; the top-tier state is the group it belongs to, here the
    // menus.
    EXPECT_EQ(VelkorGame::Instance()->currentTopTierState()->id(), GameStateID::AnyMenuState);

    // The menu scene's content follows the pre-game state, and the bound start-up targets ran
    // (the logo displayer hid itself until a post-game visit).
    run.eng->runFrame();
    // A hidden object is not found by path, so null below means "not shown" and not necessarily
    // "not there".
    EXPECT_NE(engine::findObject("UI Root/PreGameScreen"), nullptr);
    EXPECT_EQ(engine::findObject("UI Root/OptionsScreen"), nullptr);
    EXPECT_EQ(engine::findObject("UI Root/Logo"), nullptr);
    EXPECT_NE(engine::findObject("UI Root/Screens"), nullptr);
}

TEST_F(Startup, EachRunCountsOneMore) {
    for (int expected = 1; expected <= 3; ++expected) {
        // Declared inside the loop, so each run ends before the next one starts and the count can
        // pass between them through the data folder alone: 1, 2, 3.
        GameRun run;
        run.eng->run(240); // as `bumpball --headless --frames 240`
        EXPECT_EQ(GameInitialization::gameStartCount(), expected);
        EXPECT_EQ(storedStartCount(), expected);
    }
}

TEST_F(Startup, UnreadableCounterStartsAgainFromOne) {
    // Placed under the counter's own name before the game boots. The bad content must neither stop
    // start-up nor stay: the run counts from nothing to 1 and stores that.
    std::ofstream(engine::app::persistentDataPath() / "StartCount", std::ios::binary) << "not a record";
    GameRun run;
    run.eng->run(30);
    EXPECT_EQ(GameInitialization::gameStartCount(), 1);
    EXPECT_EQ(storedStartCount(), 1);
}

TEST_F(Startup, TheCountStopsAtItsLargestValue) {
    IntContainer stored;
    stored.path = "StartCount";
    // The largest 32-bit value, 2147483647. One more would overflow a signed integer, so the start
    // has to leave the count as it is.
    stored.data = std::numeric_limits<std::int32_t>::max();
    ASSERT_TRUE(stored.save());
    GameRun run;
    run.eng->run(30);
    EXPECT_EQ(GameInitialization::gameStartCount(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(storedStartCount(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(Startup, LeftoversOfInterruptedSavesAreSweptAtStart) {
    // As a game killed while saving leaves them, for records it rarely saves.
    const engine::log::LogCapture quiet;
    // Each save fails as if the process had died in the middle, so its temporary file stays in the
    // folder.
    atomic_file::setFaultHook([](atomic_file::Step) { return atomic_file::Fault::Crash; });
    // One name comes twice on purpose: three leftovers are expected from two records, so a second
    // attempt must not reuse the file of the first.
    for (const char* name : {"keybindings", "sndsetup", "keybindings"}) {
        IntContainer record;
        EXPECT_FALSE(record.save(name));
    }
    // The hook is shared by later saves, so it has to go before the run, whose own saves would
    // fail as well.
    atomic_file::setFaultHook({});
    auto hiddenFiles = [] {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(engine::app::persistentDataPath())) {
            n += entry.path().filename().string().starts_with(".") ? 1 : 0;
        }
        return n;
    };
    // Makes sure there is something to sweep; otherwise the zero at the end would prove nothing.
    ASSERT_EQ(hiddenFiles(), 3);
    GameRun run;
    run.eng->run(30);
    EXPECT_EQ(hiddenFiles(), 0);
}

TEST_F(Startup, MissingScenesAndTemplatesAreNamed) {
    const fs::path empty = freshFolder("no-assets");
    const fs::path scenesOnly = freshFolder("scenes-only");
    fs::copy(fs::path(BUMPBALL_ASSETS_DIR) / "scenes", scenesOnly / "scenes");
    struct Case {
        fs::path assets;
        std::vector<std::string> named;
    };
    // Complete assets, none at all, and scenes without templates. The names are those that must be
    // reported; further missing files are allowed, except in the first case, where the list has to
    // be empty.
    const std::vector<Case> cases = {
        {BUMPBALL_ASSETS_DIR, {}},
        {empty, {"scenes/build.json", "resources/Game/Player.json", "resources/Game/Ball.json"}},
        {scenesOnly, {"resources/Game/Player.json", "resources/Game/Ball.json", "resources/Game/Pitch.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assets.string());
        engine::Engine::Config config;
        config.assetsRoot = c.assets;
        engine::Engine eng(config);
        // Opened anew for each case, so a message logged for one set of assets cannot satisfy the
        // check for the next.
        const engine::log::LogCapture log;
        const std::vector<std::string> missing = missingGameFiles();
        EXPECT_EQ(missing.empty(), c.named.empty());
        for (const std::string& file : c.named) {
            EXPECT_NE(std::find(missing.begin(), missing.end(), file), missing.end()) << file;
            EXPECT_TRUE(log.contains("cannot start the game: " + file)) << file;
        }
    }
}

TEST_F(Startup, TutorialFlagIsSavedWhenWritten) {
    {
        GameRun run;
        ASSERT_TRUE(run.runUntil([] { return GameInitialization::isInitialized(); }));
        // No frame runs between this call and the end of the run, so the flag cannot depend on a
        // later frame to be saved. The second run can learn it from the data folder alone.
        GameInitialization::setTutorialCompleted(true);
    }
    GameRun again;
    ASSERT_TRUE(again.runUntil([] { return GameInitialization::isInitialized(); }));
    EXPECT_TRUE(GameInitialization::isTutorialCompleted());
}

TEST_F(Startup, SplashIsShownDuringStartUpAndRemovedOnceAfterwards) {
    GameRun run;
    int removed = 0;
    // Subscribed after the run is built, because its constructor resets the static events and
    // would drop a listener added earlier.
    InitSceneLoader::splashRemovedEvent.add(&removed, [&] { ++removed; });
    bool shownAtCompletion = false;
    // Notes whether the splash is up at the moment of completion; a look after the loop would show
    // just the final state.
    GameInitialization::initializationCompleteEvent.add(&shownAtCompletion,
                                                        [&] { shownAtCompletion = InitSceneLoader::isSplashShown(); });
    EXPECT_TRUE(InitSceneLoader::isSplashShown());
    ASSERT_TRUE(run.runUntil([&] { return removed > 0; }));
    EXPECT_TRUE(shownAtCompletion);
    EXPECT_FALSE(InitSceneLoader::isSplashShown());
    EXPECT_EQ(engine::findObject("Splash"), nullptr);
    // The game scene now lives in the menu scene.
    EXPECT_EQ(engine::SceneManager::sceneByBuildIndex(2), nullptr);
    engine::GameObject* game = engine::findObject("Game");
    engine::GameObject* menu = engine::findObject("VelkorGame");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(game->scene(), menu->scene());
    // Two more seconds of frames, in which the removal must not be announced again.
    run.eng->run(120);
    EXPECT_EQ(removed, 1);
}

TEST_F(Startup, QueuedBeforeCompletionRunsDuringItAfterTheSplashRoutineStarted) {
    GameRun run;
    std::vector<std::string> order;
    // The addresses passed first serve as the listeners' owners. The inner call uses another one,
    // `&run`, to stay distinct from the entry being run.
    GameInitialization::initializeWhenDone(&order, [&] {
        order.push_back(InitSceneLoader::isSplashShown() ? "queued, splash up" : "queued, splash gone");
        // Queued from inside the completion: nothing reads the queue again, so it runs at once.
        GameInitialization::initializeWhenDone(&run, [&] { order.push_back("late, at once"); });
    });
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(run.runUntil([] { return GameInitialization::isInitialized(); }));
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "queued, splash up");
    EXPECT_EQ(order[1], "late, at once");

    // After start-up the listener runs at once.
    GameInitialization::initializeWhenDone(&order, [&] { order.push_back("immediate"); });
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[2], "immediate");
    // A listener that has run must not be kept and called again by later frames.
    run.eng->run(10);
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(Startup, RemovedQueueEntryIsNotCalled) {
    GameRun run;
    int calls = 0;
    GameInitialization::initializeWhenDone(&calls, [&] { ++calls; });
    // The owner's address is enough to find the entry, the same one it was queued with.
    GameInitialization::removeListenerFromInitialization(&calls);
    ASSERT_TRUE(run.runUntil([] { return GameInitialization::isInitialized(); }));
    EXPECT_EQ(calls, 0);
}

TEST_F(Startup, ASecondStartUpComponentRemovesItself) {
    GameRun run;
    ASSERT_TRUE(run.runUntil([] { return GameInitialization::isInitialized(); }));
    run.eng->runFrame();
    engine::GameObject* copy = engine::createObject("SecondStartUp");
    // The copy arrives after start-up is complete. It must go without counting a second start, so
    // both the count in use and the stored one stay at 1.
    copy->addComponent<GameInitialization>();
    run.eng->run(3);
    EXPECT_EQ(engine::findObject("SecondStartUp"), nullptr);
    EXPECT_EQ(GameInitialization::gameStartCount(), 1);
    EXPECT_EQ(storedStartCount(), 1);
    // The first copy's queue still answers.
    int calls = 0;
    // Runs at once, which shows that the copy's removal did not take the static start-up state
    // with it.
    GameInitialization::initializeWhenDone(&calls, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

// Splash timing with stand-in menu and game scenes that hold no start-up component, so the test
// decides when start-up completes.
class SplashTiming : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppForNewRun();
        const fs::path assets = freshFolder("splash-assets");
        fs::create_directories(assets / "scenes");
        // The order gives the build indices: Splash 0, Menu 1, Game 2.
        std::ofstream(assets / "scenes" / "build.json") << R"(["Splash", "Menu", "Game"])";
        std::ofstream(assets / "scenes" / "Splash.json")
            << R"({"objects": [{"name": "Splash", "components": [{"type": "InitSceneLoader"}]}]})";
        std::ofstream(assets / "scenes" / "Menu.json") << R"({"objects": [{"name": "MenuContent"}]})";
        std::ofstream(assets / "scenes" / "Game.json") << R"({"objects": [{"name": "GameContent"}]})";
        engine::Engine::Config config;
        config.assetsRoot = assets;
        eng = std::make_unique<engine::Engine>(config);
        bootGame();
        // Time and frame are noted inside the event, because the loops below notice the removal
        // only after the frame has ended.
        InitSceneLoader::splashRemovedEvent.add(this, [this] {
            removedAt = engine::Time::time();
            removedOnFrame = engine::Time::frameCount();
        });
        // The game scene's content is the sign that loading is over; 60 frames bound the wait if
        // it never appears.
        for (int i = 0; i < 60 && !engine::findObject("GameContent"); ++i) {
            eng->runFrame();
        }
        loader = engine::findObjectOfType<InitSceneLoader>();
        started = loader ? loader->timeStarted : 0.0f; // the loader goes with the splash
    }
    void TearDown() override {
        eng.reset();
        // The removal listener captures this fixture, so it is dropped here, while the fixture
        // still exists.
        resetAppForNewRun();
    }

    void runUntilGameTime(float seconds) {
        // Measured from the loader's own start and not from boot. There is no frame limit, so this
        // relies on the game clock moving on.
        while (engine::Time::time() - started < seconds) {
            eng->runFrame();
        }
    }
    void runUntilRemoved() {
        // A negative frame number means "not removed yet". The loop gives up after 600 frames
        // without failing, so the caller has to check the result.
        for (int i = 0; i < 600 && removedOnFrame < 0; ++i) {
            eng->runFrame();
        }
    }

    std::unique_ptr<engine::Engine> eng;
    InitSceneLoader* loader = nullptr;
    float started = 0.0f;
    float removedAt = -1.0f;
    int removedOnFrame = -1;
};

TEST_F(SplashTiming, EarlyCompletionKeepsTheSplashForTheMinimum) {
    ASSERT_NE(loader, nullptr);
    // Completion comes well before the minimum is over, so the minimum decides when the splash
    // goes.
    runUntilGameTime(1.2f);
    EXPECT_TRUE(InitSceneLoader::isSplashShown());
    GameInitialization::initializationCompleteEvent.raise();
    runUntilRemoved();
    ASSERT_GE(removedOnFrame, 0);
    const float frame = 1.0f / 60.0f;
    // Three frames, 0.05 s, of tolerance for the steps between the time running out and the event
    // being raised.
    EXPECT_NEAR(removedAt - started, InitSceneLoader::MIN_DISPLAY_TIME, 3.0f * frame);
    EXPECT_FALSE(InitSceneLoader::isSplashShown());
}

TEST_F(SplashTiming, LateCompletionRemovesTheSplashTwoFramesLater) {
    ASSERT_NE(loader, nullptr);
    // By now the minimum has passed, so what remains is the removal itself: completion raised on
    // frame 230 would mean removal on frame 232.
    runUntilGameTime(3.5f);
    const int completedOnFrame = engine::Time::frameCount();
    GameInitialization::initializationCompleteEvent.raise();
    runUntilRemoved();
    EXPECT_EQ(removedOnFrame - completedOnFrame, 2);
    EXPECT_EQ(engine::findObject("Splash"), nullptr);
    engine::GameObject* menu = engine::findObject("MenuContent");
    engine::GameObject* game = engine::findObject("GameContent");
    ASSERT_TRUE(menu && game);
    // Both contents outlive the splash and end up in one scene, as the real menu and game do.
    EXPECT_EQ(menu->scene(), game->scene());
}
