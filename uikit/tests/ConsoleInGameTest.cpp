// The log console as the menu scene lays it out: Home opens it over the running game.
#include "app/AppReset.h"
#include "app/GameBoot.h"
#include "app/GameInitialization.h"
#include "uikit/VelkorLog.h"
#include "uikit/VelkorLogUI.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/tests/CaseFolder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"
#include "engine/ui/UiLabel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Boots the real game through bootGame() and reads the console's own panel and label, so the whole
// chain from key event to visible log text is exercised.
TEST(ConsoleInGame, HomeOpensTheConsoleWhichFollowsTheGamesLog) {
    // Boot state is kept outside the engine object, so it is cleared here before the boot and
    // again at the end for the next test.
    resetAppForNewRun();
    engine::testing::useAsFreshDataFolder(engine::testing::caseFolder(BUMPBALL_TEST_TMP));
    engine::Engine::Config config;
    config.assetsRoot = BUMPBALL_ASSETS_DIR;
    auto eng = std::make_unique<engine::Engine>(config);
    auto* input = eng->addSystem(std::make_unique<engine::input::InputSystem>());
    [[maybe_unused]] const auto boot = bootGame();
    // The limit of 600 frames makes a boot that does not finish fail at the assertion below
    // instead of hanging the run.
    for (int i = 0; i < 600 && !GameInitialization::isInitialized(); ++i) {
        eng->runFrame();
    }
    ASSERT_TRUE(GameInitialization::isInitialized());
    auto* console = engine::findObjectOfType<VelkorLogUI>();
    ASSERT_NE(console, nullptr);
    ASSERT_NE(console->rootPanel.get(), nullptr);
    EXPECT_FALSE(console->rootPanel->activeSelf());

    // Press and release get a frame each, so the game sees a key that is down and then up again.
    input->handleSdlEvent(engine::input::test::keyEvent(true, SDLK_HOME));
    eng->runFrame();
    input->handleSdlEvent(engine::input::test::keyEvent(false, SDLK_HOME));
    eng->runFrame();
    EXPECT_TRUE(console->rootPanel->activeSelf());
    engine::log::warning("a warning while the console is open");
    // No frame runs between the warning and this check, so the label has to be updated inside the
    // log call itself.
    EXPECT_NE(console->label->text.find("warning: a warning while the console is open"), std::string::npos);

    eng.reset();
    resetAppForNewRun();
    engine::app::resetPersistentDataPath();
    engine::log::setEchoToStderr(true);
}

} // namespace
