// When the first-run tutorial comes before a match, and its manager's minimum showing time.
#include "app/AppReset.h"
#include "app/GameInitialization.h"
#include "persistence/IntContainer.h"
#include "tutorial/Tutorials.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// The first-run decision needs only the start count and static flags, so the engine is created
// just for tests that load the manager. Those flags outlive a test, which is why the app is reset
// at both ends.
class FirstRunTutorial : public ::testing::Test {
protected:
    void SetUp() override { resetAppForNewRun(); }
    void TearDown() override {
        eng.reset();
        resetAppForNewRun();
    }
    static void startCount(int _count) {
        GameInitialization::gameStartCountData = std::make_unique<IntContainer>();
        GameInitialization::gameStartCountData->data = _count;
    }
    void loadTutorialScene() {
        if (!eng) {
            eng = std::make_unique<engine::Engine>(engine::Engine::Config{});
        }
        // Adding the manager component stands in for loading the tutorial scene.
        manager = engine::createObject("Tutorials")->addComponent<Tutorials>();
    }

    std::unique_ptr<engine::Engine> eng;
    Tutorials* manager = nullptr;
};
} // namespace

TEST_F(FirstRunTutorial, TheFirstPlayOfTheFirstRunShowsItAndTheSecondDoesNot) {
    startCount(1);
    Tutorials::checkFirstRunTutorial();
    EXPECT_TRUE(Tutorials::tutorialsEnabled);
    EXPECT_TRUE(Tutorials::redirectToGame) << "after the tutorial the match starts";
    loadTutorialScene();
    // No frame has run since the manager was added, so the flag is cleared as the manager is
    // created.
    EXPECT_FALSE(Tutorials::tutorialsEnabled);
    // The count is still 1, so only the showing that has taken place can change the answer.
    Tutorials::checkFirstRunTutorial(); // the second play of the run
    EXPECT_FALSE(Tutorials::tutorialsEnabled);
    EXPECT_FALSE(Tutorials::redirectToGame);
}

TEST_F(FirstRunTutorial, LaterRunsNeverShowItOnTheirOwn) {
    for (int count : {0, 2, 3, 1000}) {
        // A reset per count keeps flags set by an earlier one from affecting the next. Only a
        // count of exactly 1 is a first run; 0 is not.
        resetAppForNewRun();
        startCount(count);
        Tutorials::checkFirstRunTutorial();
        EXPECT_FALSE(Tutorials::tutorialsEnabled) << count;
        EXPECT_FALSE(Tutorials::redirectToGame) << count;
    }
}

TEST_F(FirstRunTutorial, OpeningItOnRequestInTheFirstRunUsesTheShowingUp) {
    startCount(1);
    loadTutorialScene(); // opened from the seat screen before any play
    Tutorials::checkFirstRunTutorial();
    EXPECT_FALSE(Tutorials::tutorialsEnabled);
}

TEST_F(FirstRunTutorial, TheManagerAnnouncesItselfAndLetsPlayersOnAfterSixSeconds) {
    int loaded = 0;
    int passed = 0;
    // Both handlers are in place before the manager exists, so its first announcement cannot be
    // missed.
    Tutorials::tutorialLoadedEvent.add(this, [&loaded] { ++loaded; });
    Tutorials::minimumTimePassed.add(this, [&passed] { ++passed; });
    loadTutorialScene();
    EXPECT_EQ(Tutorials::instance(), manager);
    eng->runFrame();
    EXPECT_EQ(loaded, 1);
    for (int i = 0; i < 359; ++i) {
        eng->runFrame();
    }
    // With the frame before the loop, 360 frames have run, which is six seconds at 60 frames a
    // second. The event is not out yet and follows within the next two frames.
    EXPECT_EQ(passed, 0);
    eng->runFrame();
    eng->runFrame();
    EXPECT_EQ(passed, 1);
    engine::destroy(&manager->gameObject());
    eng->runFrame();
    EXPECT_EQ(Tutorials::instance(), nullptr);
}
