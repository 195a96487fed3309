// The booted game from the seat screen through a match, the pause screen, the end-game and
// post-game screens and the quit prompt, driven by keys and clicks and photographed on the way.
// Saves <build>/menus-pictures/flow-*.png to look at; skips the pictures (not the checks) without GL.
#include "app/AllStates.h"
#include "app/BackStack.h"
#include "app/EndGameWaitState.h"
#include "app/GameState.h"
#include "app/GameInitialization.h"
#include "app/InitSceneLoader.h"
#include "app/VelkorGame.h"
#include "match/GameController.h"
#include "match/Teams.h"
#include "match/VictoryCondition.h"
#include "persistence/IntContainer.h"
#include "uikit/QuitPrompt.h"
#include "menus/tests/MenuPicture.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/tests/OffscreenGl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

class MatchFlowPicture : public MenuPicture {
protected:
    void shot(const std::string& _name) { photo("flow-" + _name); }
};

} // namespace

TEST_F(MatchFlowPicture, SeatsMatchPauseEndAndPostGameThenTheQuitPrompt) {
    GameInitialization::gameStartCountData->data = 2; // a returning player: no first-run tutorial
    key(SDLK_c);
    frames(20);
    click(112, -240); // the goal limit's plus
    EXPECT_EQ(VictoryCondition::targetGoalCount(), 6);
    frames(20);
    click(-112, -240); // and its minus
    EXPECT_EQ(VictoryCondition::targetGoalCount(), 5);
    EXPECT_EQ(Teams::getTotalPlayerCount(), 1) << "a press on the picker joins no seat";
    frames(20);
    shot("seats");
    key(SDLK_RETURN);
    ASSERT_TRUE(reach("Play"));
    frames(60 * 3);
    shot("match");

    back();
    ASSERT_TRUE(reach("Pause"));
    frames(30);
    shot("pause");
    back();
    ASSERT_TRUE(reach("Resuming"));
    frames(30);
    shot("resuming");
    ASSERT_TRUE(reach("Play", 90));
    EXPECT_TRUE(GameController::ingameRunning());

    VelkorGame::goToState(AllStates::endGameWaitState, false, true); // as a decided match does
    frames(60);
    shot("end-game");
    click(0, 0);
    ASSERT_TRUE(reach("PostGame"));
    frames(40);
    shot("post-game");
    click(120, -60); // back to the seats
    ASSERT_TRUE(reach("PreGame"));
    frames(30);

    back();
    ASSERT_NE(QuitPrompt::current(), nullptr);
    frames(30);
    shot("quit-prompt");
    click(125, -100); // the cross
    frames(30);
    EXPECT_EQ(QuitPrompt::current(), nullptr);
    EXPECT_FALSE(game->eng().quitRequested());
}
