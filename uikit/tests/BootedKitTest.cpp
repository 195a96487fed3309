// The UI kit in the booted game: start-up hands the menu UI's root to the display size, the
// transition cover of the menu scene commits a covered state change, and a resized window is
// followed.
#include "app/AllStates.h"
#include "app/tests/BootedGame.h"
#include "app/GameInitialization.h"
#include "app/InitSceneLoader.h"
#include "app/PostGameState.h"
#include "app/PreGameState.h"
#include "app/VelkorGame.h"
#include "app/GameState.h"
#include "input/TouchAreas.h"
#include "presentation/ThemeManager.h"
#include "uikit/DisplaySize.h"
#include "uikit/FillUnfillSprite.h"

#include "engine/core/Find.h"
#include "engine/core/Testing.h"
#include "engine/core/tests/CaseFolder.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiRoot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs each test in a whole booted game of its own, advanced frame by frame. The test body starts
// only after initialization has finished and the splash has gone.
class BootedKit : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<BootedGame>(engine::testing::caseFolder(BUMPBALL_TEST_TMP),
                                            BootedGame::Options{.width = 1280, .height = 720});
        eng = &game->eng();
        // The 600 frames are a limit, not a fixed wait; the loop stops as soon as both conditions
        // hold.
        ASSERT_TRUE(runUntil([] { return GameInitialization::isInitialized() && !InitSceneLoader::isSplashShown(); },
                             60 * 10));
    }
    void TearDown() override {
        game.reset();
        // The screen size is static and one test changes it, so it is put back once the game is
        // gone.
        engine::Screen::setSize(1280, 720, 1280, 720);
        engine::log::setEchoToStderr(true);
    }
    template <class F>
    bool runUntil(F _condition, int _maxFrames) {
        // The condition is checked before each frame, so one that already holds costs no frames.
        // The check after the loop lets a condition met in the last allowed frame count.
        for (int i = 0; i < _maxFrames && !_condition(); ++i) {
            eng->runFrame();
        }
        return _condition();
    }
    // Needs a game with a current state, so it is meant for use once SetUp has succeeded.
    static GameStateID state() { return VelkorGame::Instance()->currentState()->id(); }

    std::unique_ptr<BootedGame> game;
    engine::testing::TestEngine* eng = nullptr;
};

} // namespace

TEST_F(BootedKit, StartUpSizesTheUiFromTheMenuRootAndSetsTheDefaultPalette) {
    engine::UiRoot* root = DisplaySize::instance().uiRoot.get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject().name(), "UI Root");
    EXPECT_EQ(DisplaySize::instance().widthInt, 1280);
    EXPECT_EQ(DisplaySize::instance().heightInt, 720);
    EXPECT_EQ(ThemeManager::currentPalette().id, PaletteID::Default);
    engine::Screen::setSize(1280, 800, 1280, 800);
    // One frame has to pass for the display size to follow the resized window.
    eng->runFrame();
    // The width follows the new shape at a height of 720: 1280 / 800 * 720 = 1152.
    EXPECT_EQ(DisplaySize::instance().widthInt, 1152);
    // Touch areas are measured in window pixels, not in the UI size above: half of the 1280 width,
    // and the full height of 800.
    EXPECT_EQ(TouchAreas::halfScreenSize, glm::vec3(640, 800, 0));
}

TEST_F(BootedKit, TheMenuScenesCoverCommitsACoveredChange) {
    ASSERT_NE(engine::findObjectOfType<FillUnfillSprite>(), nullptr);
    // This change happens at once, as the next assertion shows, and gives the covered change below
    // a known state to leave.
    VelkorGame::goToState(AllStates::postGameState, false, true);
    ASSERT_EQ(state(), GameStateID::PostGame);
    VelkorGame::goToState(AllStates::preGameState, false, false);
    EXPECT_EQ(state(), GameStateID::PostGame) << "waits for the cover";
    ASSERT_TRUE(runUntil([] { return state() == GameStateID::PreGame; }, 60));
    FillUnfillSprite* cover = engine::findObjectOfType<FillUnfillSprite>();
    // The new state arrives while the cover is still busy, so the switch is hidden. Only
    // afterwards, within 120 frames, does the cover finish with its fill back at 0.
    EXPECT_TRUE(cover->isBusy()) << "still covered for the logo";
    ASSERT_TRUE(runUntil([cover] { return !cover->isBusy(); }, 120));
    EXPECT_FLOAT_EQ(cover->fill(), 0.0f);
}
