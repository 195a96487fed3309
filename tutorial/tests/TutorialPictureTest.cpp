// The first run as a new player meets it, with keys on the seat screen: a seat joined, play
// pressed, the tutorial card, the back key once players may go on, and the match. The pictures
// go to <build>/menus-pictures/tutorial-*.png to look at.
#include "app/BackStack.h"
#include "app/GameInitialization.h"
#include "app/VelkorGame.h"
#include "app/GameState.h"
#include "match/GameController.h"
#include "match/Teams.h"
#include "menus/tests/MenuPicture.h"
#include "tutorial/MoveTutorialRoot.h"
#include "tutorial/TutorialUI.h"
#include "tutorial/Tutorials.h"

#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"

#include <SDL_keycode.h>

namespace {

class TutorialPicture : public MenuPicture {};

} // namespace

TEST_F(TutorialPicture, ANewPlayerIsTaughtToRunAndTurnBeforeTheFirstMatch) {
    ASSERT_EQ(GameInitialization::gameStartCount(), 1);
    key(SDLK_c); // seat 1 joins
    frames(20);
    key(SDLK_RETURN);
    ASSERT_TRUE(reach("Tutorial")) << "a first run with a person seated is taught first";
    frames(25); // half way through the dimmer's fade
    photo("tutorial-fade");
    ASSERT_TRUE(game->runUntil([] { return Tutorials::instance() != nullptr; }, 120));
    frames(60 + 45); // the first cue has slid in, the finger is about to press
    photo("tutorial-cue");
    frames(60);
    photo("tutorial-running");
    frames(120);
    photo("tutorial-turning");
    ASSERT_TRUE(game->runUntil([] { return !BackStack::myInstance()->isCoolingDown(); }, 60));
    key(SDLK_ESCAPE);
    EXPECT_EQ(leaf(), "Tutorial") << "too early to go on";
    frames(60 * 3);
    photo("tutorial-ready");
    ASSERT_TRUE(game->runUntil([] { return !BackStack::myInstance()->isCoolingDown(); }, 60));
    key(SDLK_ESCAPE);
    ASSERT_TRUE(reach("Play")) << "the back key goes on to the match once players may";
    EXPECT_EQ(engine::SceneManager::sceneByName(TutorialUI::TUTORIAL_SCENE), nullptr);
    EXPECT_EQ(Teams::getTotalPlayerCount(), 1) << "only the seated player: the tutorial's own stayed out";
    frames(60 * 3);
    photo("tutorial-then-match");
    EXPECT_TRUE(GameController::ingameRunning());
}

TEST_F(TutorialPicture, TheSeatScreensHowToPlayShowsItAndComesBackToTheSeats) {
    key(SDLK_c);
    frames(20);
    photo("tutorial-seat-screen");
    click(0, 300); // HOW TO PLAY
    ASSERT_TRUE(reach("Tutorial"));
    ASSERT_TRUE(game->runUntil([] { return Tutorials::instance() != nullptr; }, 120));
    frames(60 * 6 + 10);
    click(0, 0); // the play button in the middle
    ASSERT_TRUE(reach("PreGame")) << "asked for, it returns to the seats";
    EXPECT_EQ(engine::SceneManager::sceneByName(TutorialUI::TUTORIAL_SCENE), nullptr);
    frames(20);
    key(SDLK_RETURN);
    EXPECT_TRUE(reach("Play")) << "the first run's tutorial was this one";
}

namespace {
class TutorialPictureSquare : public MenuPicture {
protected:
    glm::ivec2 screenSize() const override { return {1024, 768}; }
};
} // namespace

TEST_F(TutorialPictureSquare, OnAFourByThreeScreenTheViewStepsBackToShowBothDemonstrations) {
    key(SDLK_c);
    frames(20);
    key(SDLK_RETURN);
    ASSERT_TRUE(reach("Tutorial"));
    ASSERT_TRUE(game->runUntil([] { return Tutorials::instance() != nullptr; }, 120));
    frames(60 * 3);
    photo("tutorial-1024x768");
    const auto* view = engine::findObjectOfType<MoveTutorialRoot>();
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(view->lerpValue, 1.0f, 1e-3f) << "4:3 is the narrow end";
    EXPECT_NEAR(view->transform().localPosition().y, view->min.y, 1e-3f);
}
