// The first-run tutorial in the booted game, on the simulated clock: when it comes before the
// match, what the players see, how they get on, and that its own characters stay out of play.
#include "app/AllStates.h"
#include "app/BackStack.h"
#include "app/EventManager.h"
#include "app/GameInitialization.h"
#include "app/InitSceneLoader.h"
#include "app/PlayGameState.h"
#include "app/PreGameState.h"
#include "app/VelkorGame.h"
#include "app/tests/BootedGame.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "match/Team.h"
#include "match/Teams.h"
#include "persistence/IntContainer.h"
#include "physics/BaseCharacter.h"
#include "scripted/SeatPlan.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialCharacter.h"
#include "tutorial/TutorialReadyButton.h"
#include "tutorial/TutorialUI.h"
#include "tutorial/Tutorials.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Testing.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPressArea.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Simulated frames per second. Frame budgets are written as multiples of it, so FPS * 2 allows up
// to two simulated seconds.
constexpr int FPS = 60;

// Boots the whole game for a test and stops at the seat screen of a first run. Tests then seat
// players, trigger play or the tutorial, and watch the state name, the loaded scene and the
// continue button.
class TutorialSequence : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<BootedGame>(engine::testing::caseFolder(BUMPBALL_TEST_TMP),
                                            BootedGame::Options{.width = 1280, .height = 720});
        // Both conditions are needed, because the checks below expect start-up to be over and the
        // seat screen to be the current state.
        ASSERT_TRUE(game->runUntil([] { return GameInitialization::isInitialized() && !InitSceneLoader::isSplashShown(); },
                                   FPS * 10));
        ASSERT_EQ(GameInitialization::gameStartCount(), 1) << "an empty data folder is a first run";
        ASSERT_EQ(leaf(), "PreGame");
    }
    void TearDown() override { game.reset(); }

    static std::string leaf() {
        const GameState* s = VelkorGame::Instance() ? VelkorGame::Instance()->currentState() : nullptr;
        return s ? gameStateName(s->id()) : "<none>";
    }
    bool reach(const std::string& _state, int _frames = FPS) {
        return game->runUntil([&] { return leaf() == _state; }, _frames);
    }
    // Adding a half rounds to the nearest frame where the cast alone would cut off: 0.33 s is 19.8
    // frames, which becomes 20.3 and then 20, not 19.
    void seconds(float _s) { game->frames(static_cast<int>(_s * FPS + 0.5f)); }
    static bool sceneLoaded() { return engine::SceneManager::sceneByName(TutorialUI::TUTORIAL_SCENE) != nullptr; }
    // The tutorial screen, also while it is hidden.
    static TutorialUI* screen() {
        const std::vector<TutorialUI*> all = engine::findObjectsOfType<TutorialUI>(true);
        EXPECT_EQ(all.size(), 1u) << "the menu scene has one tutorial screen";
        return all.empty() ? nullptr : all.front();
    }
    // The press area must exist, be enabled itself and have no inactive parent. A hidden tutorial
    // screen therefore counts as not allowing players on.
    static bool continueAllowed() {
        const TutorialUI* ui = screen();
        const engine::UiPressArea* area = ui ? ui->buttonCollider.get() : nullptr;
        return area && area->enabled() && area->gameObject().activeInHierarchy();
    }
    static void play() { EventManager::TriggerEvent(VelkorEvent::Play); }
    void back() {
        // Waiting out the cool-down first means that a press without effect can be put down to the
        // tutorial's minimum showing and not to the back stack.
        ASSERT_TRUE(game->runUntil([] { return !BackStack::myInstance()->isCoolingDown(); }, FPS));
        game->input->handleSdlEvent(engine::input::test::keyEvent(true, SDLK_ESCAPE));
        // Key down and key up get a frame apiece, so the next call arrives as a new press.
        game->frames(1);
        game->input->handleSdlEvent(engine::input::test::keyEvent(false, SDLK_ESCAPE));
        game->frames(1);
    }
    // Play on the seat screen up to the demonstration being on screen.
    void playIntoTheTutorial() {
        play();
        ASSERT_TRUE(reach("Tutorial"));
        // The state changes before the scene is there. The manager's instance is the sign that the
        // demonstration has loaded, so reaching the state is not enough.
        ASSERT_TRUE(game->runUntil([] { return Tutorials::instance() != nullptr; }, FPS * 2))
            << "the tutorial scene came in after the dimmer";
        ASSERT_TRUE(sceneLoaded());
    }
    static int charactersInPlay() { return static_cast<int>(engine::findObjectsOfType<BaseCharacter>().size()); }

    std::unique_ptr<BootedGame> game;
};

} // namespace

TEST_F(TutorialSequence, AFirstRunHumanIsTaughtAndThenPlays) {
    ASSERT_TRUE(joinSeat(0, SeatKind::human));
    playIntoTheTutorial();
    EXPECT_FALSE(continueAllowed());
    // The two waits bracket the minimum showing time, ending about 0.1 s before it and 0.1 s after
    // it.
    seconds(Tutorials::MINIMUM_SHOWING_SECONDS - 0.1f);
    EXPECT_FALSE(continueAllowed()) << "not before the minimum showing";
    seconds(0.2f);
    ASSERT_TRUE(continueAllowed()) << "players may go on after the minimum showing";
    screen()->Ui_ready();
    EXPECT_TRUE(reach("Play", FPS)) << "the match follows the tutorial";
    EXPECT_FALSE(sceneLoaded()) << "the tutorial scene is gone";
    EXPECT_EQ(Tutorials::instance(), nullptr);
    EXPECT_EQ(Teams::getTotalPlayerCount(), 1) << "the tutorial's players never joined the teams";
}

TEST_F(TutorialSequence, ASecondPlayOfTheSameRunGoesStraightToTheMatch) {
    ASSERT_TRUE(joinSeat(0, SeatKind::human));
    playIntoTheTutorial();
    // The budget covers the six-second minimum with a second to spare.
    ASSERT_TRUE(game->runUntil([] { return continueAllowed(); }, FPS * 7));
    screen()->Ui_ready();
    ASSERT_TRUE(reach("Play"));
    // The game is not booted again, so the start count is still 1. Only the showing that already
    // took place keeps the tutorial from coming a second time.
    VelkorGame::goToState(AllStates::preGameState, false, true);
    ASSERT_TRUE(reach("PreGame"));
    game->frames(5);
    play();
    EXPECT_TRUE(reach("Play", FPS)) << leaf();
    EXPECT_FALSE(sceneLoaded());
}

TEST_F(TutorialSequence, ComputerPlayersOnlySkipIt) {
    ASSERT_TRUE(joinSeat(0, SeatKind::ai));
    ASSERT_TRUE(joinSeat(1, SeatKind::ai));
    play();
    EXPECT_TRUE(reach("Play", FPS)) << leaf();
    // A further second in the match, so that a tutorial scene arriving late would still be
    // noticed.
    game->frames(FPS);
    EXPECT_FALSE(sceneLoaded());
}

TEST_F(TutorialSequence, BackDoesNothingForSixSecondsThenGoesOnLikeTheContinueButton) {
    ASSERT_TRUE(joinSeat(0, SeatKind::human));
    playIntoTheTutorial();
    seconds(1.0f);
    back();
    seconds(1.0f);
    back();
    // Half a second gives a wrongly accepted press time to show up as a change of state.
    game->frames(FPS / 2);
    EXPECT_EQ(leaf(), "Tutorial") << "back is ignored during the minimum showing";
    EXPECT_TRUE(sceneLoaded());
    ASSERT_TRUE(game->runUntil([] { return continueAllowed(); }, FPS * 6));
    back();
    EXPECT_TRUE(reach("Play", FPS)) << "after the minimum showing back goes on to the match";
    EXPECT_FALSE(sceneLoaded());
}

TEST_F(TutorialSequence, OnRequestInTheFirstRunItReturnsToTheSeatsAndIsNotShownAgain) {
    ASSERT_TRUE(joinSeat(0, SeatKind::human));
    screen()->Ui_clickToShow(); // the seat screen's "how to play", with its move to the tutorial
    EventManager::TriggerEvent(VelkorEvent::Tutorial);
    ASSERT_TRUE(reach("Tutorial"));
    ASSERT_TRUE(game->runUntil([] { return Tutorials::instance() != nullptr; }, FPS * 2));
    ASSERT_TRUE(game->runUntil([] { return continueAllowed(); }, FPS * 7));
    // The same call led on to the match in the first test. Here the tutorial was opened without
    // play being pressed, so it leads back to the seats.
    screen()->Ui_ready();
    EXPECT_TRUE(reach("PreGame", FPS)) << "asked for on the seat screen, it goes back there";
    EXPECT_FALSE(sceneLoaded());
    game->frames(5);
    play();
    EXPECT_TRUE(reach("Play", FPS)) << "shown once this run already: the match starts at once";
}

TEST_F(TutorialSequence, ALaterRunShowsItOnlyOnRequest) {
    // Overwriting the loaded count turns this into a second run without another boot. It has to
    // happen before play(), where the count decides whether the tutorial comes first.
    GameInitialization::gameStartCountData->data = 2;
    ASSERT_TRUE(joinSeat(0, SeatKind::human));
    play();
    ASSERT_TRUE(reach("Play", FPS)) << leaf();
    VelkorGame::goToState(AllStates::preGameState, false, true);
    ASSERT_TRUE(reach("PreGame"));
    screen()->Ui_clickToShow();
    EventManager::TriggerEvent(VelkorEvent::Tutorial);
    ASSERT_TRUE(reach("Tutorial"));
    // This one wait covers both the loading of the scene and the six-second minimum, hence the
    // larger budget.
    ASSERT_TRUE(game->runUntil([] { return continueAllowed(); }, FPS * 8));
    screen()->Ui_ready();
    EXPECT_TRUE(reach("PreGame", FPS));
}

TEST_F(TutorialSequence, ATeamWithoutAHumanSaysReadyByItselfAndEveryTeamReadyGoesOn) {
    ASSERT_TRUE(joinSeat(0, SeatKind::human));
    playIntoTheTutorial();
    ASSERT_TRUE(game->runUntil([] { return continueAllowed(); }, FPS * 7));
    ASSERT_EQ(screen()->readyButtons.size(), 2u);
    // Index 0 is red's button and index 1 is blue's. The human in seat 0 plays for red, which
    // leaves blue without a person.
    TutorialReadyButton* red = screen()->readyButtons[0].get();
    TutorialReadyButton* blue = screen()->readyButtons[1].get();
    ASSERT_TRUE(red && blue);
    EXPECT_EQ(red->_buttonLabel->text, "OK");
    EXPECT_FALSE(red->isReady());
    // The cast drops any part of a frame, so two extra frames make sure the delay has fully
    // passed.
    game->frames(static_cast<int>(TutorialReadyButton::COMPUTER_READY_DELAY * FPS) + 2);
    EXPECT_TRUE(blue->isReady()) << "nobody sits for blue";
    EXPECT_EQ(blue->_buttonLabel->text, "Ready");
    EXPECT_EQ(leaf(), "Tutorial") << "red has not said ready yet";
    red->UI_click();
    EXPECT_EQ(red->_buttonLabel->text, "Ready");
    EXPECT_TRUE(reach("Play", FPS)) << "every team is ready";
}

TEST_F(TutorialSequence, CaptionsFollowTheDemonstration) {
    ASSERT_TRUE(joinSeat(0, SeatKind::human));
    play();
    ASSERT_TRUE(reach("Tutorial"));
    // A strip has two labels, and the caption being read is the one within one unit of the middle.
    // While captions slide there may be none, so callers have to wait until the slide is over.
    const auto captionIn = [](const char* _strip) {
        const std::string base = std::string("UI Root/TutorialScreen/Captions/") + _strip + "/";
        for (const char* name : {"First", "Second"}) {
            engine::GameObject* o = engine::findObject(base + name);
            if (o && std::abs(o->transform().localPosition().x) < 1.0f) {
                return o->getComponent<engine::UiLabel>()->text;
            }
        }
        return std::string("<none in the middle>");
    };
    ASSERT_TRUE(game->runUntil([] { return Tutorials::instance() != nullptr; }, FPS * 2));
    EXPECT_EQ(captionIn("NearEnd"), "HOW TO PLAY");
    EXPECT_EQ(captionIn("FarEnd"), "HOW TO PLAY");
    seconds(Tutorial::START_DELAY + 0.6f); // the cue and its 0.5 s slide
    EXPECT_EQ(captionIn("NearEnd"), "PRESS TO RUN");
    EXPECT_EQ(captionIn("FarEnd"), "PRESS TO RUN");
    // The previous check was 0.6 s after the cue, so adding the wait for the press and the hold
    // lands 0.6 s after the release. With the cue at 1.0 s and the release at 3.5 s, that is 4.1
    // s. The slide takes 0.5 s, and the remaining 0.1 s absorbs steps that run a frame late.
    seconds(Tutorial::startPressDuration + Tutorial::pressedDuration);
    EXPECT_EQ(captionIn("NearEnd"), "RELEASE TO TURN");
}

// The tutorial scene goes away asynchronously: it is still there in the frame the match starts.
// Its demonstration players must not take part in that match.
TEST_F(TutorialSequence, TheTutorialsOwnPlayersStayOutOfAMatchThatStartsWhileItUnloads) {
    ASSERT_TRUE(joinSeat(0, SeatKind::human));
    playIntoTheTutorial();
    seconds(2.0f); // the demonstrations are running
    std::vector<Player*> demoPlayers;
    // The players are collected while the scene is surely loaded, as they could not be found this
    // way once it has gone.
    for (TutorialCharacter* c : engine::findObjectsOfType<TutorialCharacter>()) {
        ASSERT_TRUE(c->player());
        demoPlayers.push_back(c->player());
    }
    ASSERT_EQ(demoPlayers.size(), 2u);
    const int before = charactersInPlay();

    int started = 0;
    // The check sits inside the handler because the overlap exists only at that moment; one frame
    // later the scene is gone.
    GameController::gameStartedEvent.add(this, [&] {
        ++started;
        EXPECT_TRUE(sceneLoaded()) << "the match starts before the tutorial scene is gone";
    });
    // This only asks for the unload, and the scene goes with the next frame. No frame may run
    // between this call and the state change, or the match would start without the overlap this
    // test is about.
    engine::SceneManager::unloadScene(TutorialUI::TUTORIAL_SCENE);
    VelkorGame::goToState(AllStates::playGameState, false, true); // in the same frame
    // The handler refers to the local counter, so it must be removed before the test returns.
    GameController::gameStartedEvent.remove(this);
    // Without this count, the check inside the handler could be skipped unnoticed if the event
    // were never raised.
    ASSERT_EQ(started, 1);
    // The collected pointers may be used only up to the next frame, which takes the scene and its
    // players away.
    for (Player* p : demoPlayers) {
        EXPECT_EQ(p->character(), nullptr) << "no seat character for a demonstration";
        EXPECT_TRUE(p->isKeptOutOfMatches());
    }
    EXPECT_EQ(charactersInPlay(), before) << "the one seat already had its character";
    game->frames(1);
    EXPECT_FALSE(sceneLoaded());
    EXPECT_EQ(Teams::getTotalPlayerCount(), 1);
    seconds(4.0f); // countdown and kick-off run with the seat alone
    EXPECT_EQ(leaf(), "Play");
    EXPECT_EQ(charactersInPlay(), 1);
}

TEST_F(TutorialSequence, WithoutItsSceneTheMatchStillStartsAndTheLogSaysWhy) {
    screen()->tutorialScene = "NoSuchTutorial";
    // Capturing starts before play is triggered, so the message cannot slip by before anyone
    // listens.
    engine::log::LogCapture log;
    ASSERT_TRUE(joinSeat(0, SeatKind::human));
    play();
    ASSERT_TRUE(reach("Tutorial"));
    // Nothing is pressed after play(), so the tutorial state has to move on by itself when its
    // scene fails to load.
    EXPECT_TRUE(reach("Play", FPS * 2)) << "nobody is left on a dimmed screen";
    EXPECT_EQ(log.count("the tutorial scene did not load; going on without the tutorial"), 1);
    screen()->tutorialScene = TutorialUI::TUTORIAL_SCENE;
}
