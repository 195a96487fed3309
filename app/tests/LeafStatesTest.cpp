// The screens' states: each listens only while it is the screen, leaves through its exit
// animation, pauses and resumes on real time, keeps the end-game screen up between its shortest
// and longest wait, and asks before the game quits.
#include "uikit/tests/KitFixture.h"

#include "app/AppSuspension.h"
#include "app/BackStack.h"
#include "app/DevOptionsState.h"
#include "app/EndGameWaitState.h"
#include "app/KeybindState.h"
#include "app/OptionsState.h"
#include "app/PauseGameState.h"
#include "app/PlayGameState.h"
#include "app/PostGameState.h"
#include "app/ResumingGameState.h"
#include "app/SkipEndGameWait.h"
#include "app/TutorialState.h"
#include "uikit/QuitPrompt.h"
#include "uikit/VelkorDialogUIRoot.h"

#include "engine/core/Application.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace {

// The commands whose listener counts are compared before and after a screen. A subscription to an
// event missing from this list would go unnoticed.
constexpr VelkorEvent kCommands[] = {VelkorEvent::Back,    VelkorEvent::Forward, VelkorEvent::PreGame,
                                     VelkorEvent::Options, VelkorEvent::Play,    VelkorEvent::Tutorial,
                                     VelkorEvent::PlayerDeath};

class LeafStates : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        // The kit's scene gets the two parts these screens lean on: the stack that takes the back
        // key, and the dialog root under which the quit prompt can open. One frame runs before the
        // test body starts.
        engine::createObject("BackStack")->addComponent<BackStack>();
        engine::createObject("Dialogs", &rootObject->transform())->addComponent<VelkorDialogUIRoot>();
        frames(1);
    }
    std::string leaf() const { return leafName(); }
    // Puts a state up directly, without the command a player would give. `raise` instead leaves it
    // to the current screen to react, with its exit animation where it has one.
    void go(GameState* _state) {
        VelkorGame::goToState(_state, false, true);
        frames(1);
    }
    void raise(VelkorEvent _event) { EventManager::TriggerEvent(_event); }
    std::map<VelkorEvent, int> listenerCounts() const {
        std::map<VelkorEvent, int> counts;
        for (VelkorEvent e : kCommands) {
            counts[e] = EventManager::listenerCount(e);
        }
        return counts;
    }
};

TEST_F(LeafStates, EachScreenListensOnlyWhileItIsShownAndLeavesNothingBehind) {
    go(AllStates::tutorialState);
    // The tutorial screen is the yardstick: its counts are taken once, and after a visit to
    // another state they must be the same again.
    const std::map<VelkorEvent, int> tutorialOnly = listenerCounts();
    go(AllStates::optionsState);
    go(AllStates::tutorialState);
    EXPECT_EQ(listenerCounts(), tutorialOnly) << "options went without a trace";
    GameState* const leaves[] = {AllStates::preGameState,   AllStates::optionsState,    AllStates::keybindState,
                                 AllStates::devOptionsState, AllStates::postGameState,  AllStates::playGameState,
                                 AllStates::pauseGameState,  AllStates::resumingGameState, AllStates::endGameWaitState};
    for (GameState* state : leaves) {
        go(state);
        // `shown` is taken after two entries and compared below with a single entry. A double
        // subscription would show as, say, 2 against 1.
        go(state); // entering again does not subscribe twice
        const std::map<VelkorEvent, int> shown = listenerCounts();
        go(AllStates::tutorialState);
        EXPECT_EQ(listenerCounts(), tutorialOnly) << gameStateName(state->id());
        go(state);
        EXPECT_EQ(listenerCounts(), shown) << gameStateName(state->id());
        go(AllStates::tutorialState);
    }
    // Suspension is a separate event outside the command list, so the count tables above cannot
    // show a listener left on it.
    EXPECT_EQ(AppSuspension::suspendingAppEvent.listenerCount(), 0) << "play's suspension listener went too";
}

TEST_F(LeafStates, TwoExitsInsideTheAnimationLeadToTheLaterTargetOnly) {
    traceEverything();
    raise(VelkorEvent::Options);
    // Three frames in, the screen is still animating out, so Forward arrives while Options is
    // already the chosen target.
    frames(3);
    raise(VelkorEvent::Forward);
    EXPECT_EQ(leaf(), "PreGame") << "the screen animates out first";
    seconds(0.3f);
    EXPECT_EQ(leaf(), "DevOptions");
    // The final leaf alone would not show a brief visit to Options on the way; the trace does.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "enter Options"), 0);
}

TEST_F(LeafStates, PlayWithNobodySeatedDoesNothing) {
    raise(VelkorEvent::Play);
    // As long as the other cases give a screen to change, so a start that was merely delayed would
    // show here.
    seconds(0.3f);
    EXPECT_EQ(leaf(), "PreGame");
}

TEST_F(LeafStates, BackPausesAndTheResumeCountsRealTimeWhileFrozen) {
    go(AllStates::playGameState);
    key(SDLK_ESCAPE);
    seconds(0.25f);
    ASSERT_EQ(leaf(), "Pause") << "the back key in play pauses";
    engine::Time::setTimeScale(0.0f); // as the paused match is
    // The back key was used a moment ago, so the tap cooldown has to pass before a second press
    // counts. `seconds` must therefore move real time on even at time scale 0.
    seconds(BackStack::TAP_COOLDOWN);
    key(SDLK_ESCAPE);
    // Stops on the first frame in Resuming, so that the delay measured next starts close to the
    // state's entry and does not include the pause screen's exit.
    for (int i = 0; i < 30 && leaf() != "Resuming"; ++i) {
        frames(1);
    }
    ASSERT_EQ(leaf(), "Resuming");
    seconds(ResumingGameState::RESUME_DELAY - 0.1f);
    EXPECT_EQ(leaf(), "Resuming");
    // Together the two waits end 0.05 s past the delay: 0.1 s short of it the state must hold,
    // just after it play must be back. A countdown on scaled time would never finish here.
    seconds(0.15f);
    EXPECT_EQ(leaf(), "Play");
}

TEST_F(LeafStates, LeavingTheAppPausesAndAPauseRequestCanBeRefused) {
    go(AllStates::playGameState);
    // The flag is static and does not end with the state, so it is cleared again before the second
    // raise, which has to pause.
    PlayGameState::ignoreAppSuspension = true;
    AppSuspension::suspendingAppEvent.raise();
    seconds(0.3f);
    EXPECT_EQ(leaf(), "Play");
    PlayGameState::ignoreAppSuspension = false;
    AppSuspension::suspendingAppEvent.raise();
    seconds(0.3f);
    EXPECT_EQ(leaf(), "Pause");
}

TEST_F(LeafStates, QuittingFromPauseSkipsTheResume) {
    // Tracing starts before the pause, so that a passing visit to Resuming would be recorded even
    // though the last leaf is PreGame.
    traceEverything();
    go(AllStates::pauseGameState);
    raise(VelkorEvent::PreGame);
    seconds(0.3f);
    EXPECT_EQ(leaf(), "PreGame");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "enter Resuming"), 0);
}

TEST_F(LeafStates, TheEndGameScreenStaysBetweenItsShortestAndLongestWait) {
    go(AllStates::playGameState);
    raise(VelkorEvent::PlayerDeath);
    ASSERT_EQ(leaf(), "EndGameWait") << "at once";
    engine::GameObject* tapTarget = engine::createObject("EndGameScreen");
    auto* skip = tapTarget->addComponent<SkipEndGameWait>();
    seconds(0.4f);
    // 0.4 s after the death the tap is refused, and at 0.7 s the next one is taken, so the
    // shortest wait must lie between the two.
    skip->UI_onTap();
    EXPECT_EQ(leaf(), "EndGameWait") << "too early";
    seconds(0.3f);
    skip->UI_onTap();
    // No frame runs between the tap and this check: an accepted tap changes the state within the
    // call.
    EXPECT_EQ(leaf(), "PostGame");

    // The second round has no tap, so just the longest wait can end it. It is checked 0.1 s before
    // and 0.1 s after that limit, with game time frozen.
    go(AllStates::playGameState);
    raise(VelkorEvent::PlayerDeath);
    engine::Time::setTimeScale(0.0f);
    seconds(EndGameWaitState::DELAY_EXIT_GAME - 0.1f);
    EXPECT_EQ(leaf(), "EndGameWait");
    seconds(0.2f);
    EXPECT_EQ(leaf(), "PostGame") << "at most the long wait, on real time";
}

TEST_F(LeafStates, ThePostGameScreenRematchesOrGoesBackToTheSeats) {
    go(AllStates::postGameState);
    // Play leads straight into a match from here although this case seats nobody, unlike the same
    // command on the seat screen.
    raise(VelkorEvent::Play);
    seconds(0.3f);
    EXPECT_EQ(leaf(), "Play");
    go(AllStates::postGameState);
    raise(VelkorEvent::Back);
    seconds(0.3f);
    EXPECT_EQ(leaf(), "PreGame");
}

TEST_F(LeafStates, BackOnTheSeatScreenAsksBeforeQuitting) {
    std::vector<std::string> seen;
    // The question varies between openings, so many are sampled. If the three texts are equally
    // likely, the chance that 40 rounds miss one is about 3 in ten million.
    for (int i = 0; i < 40; ++i) {
        raise(VelkorEvent::Back);
        VelkorDialog* prompt = QuitPrompt::current();
        ASSERT_NE(prompt, nullptr);
        // Also shows that the previous round cleaned up: a callback left behind by a closed prompt
        // would make this 2.
        ASSERT_EQ(BackStack::callbackCount(), 1) << "asking again while open pushes nothing more";
        const std::string message = prompt->dialogUI->descriptionLabel->text;
        if (std::find(seen.begin(), seen.end(), message) == seen.end()) {
            seen.push_back(message);
        }
        EXPECT_EQ(prompt->dialogUI->titleLabel->text, "EXIT GAME");
        EXPECT_TRUE(prompt->dialogUI->positiveIcon->gameObject().activeSelf());
        EXPECT_TRUE(prompt->dialogUI->negativeIcon->gameObject().activeSelf());
        prompt->negativeInputHandler();
        frames(1);
    }
    EXPECT_THAT(seen, ::testing::UnorderedElementsAre("BACK TO WORK?", "GIVING UP?", "ARE YOU LEAVING?"));
    EXPECT_FALSE(m_engine->quitRequested()) << "the cross only closes it";
    EXPECT_EQ(leaf(), "PreGame");

    raise(VelkorEvent::Back);
    // The prompt is fetched anew, since the ones from the loop have been closed.
    QuitPrompt::current()->positiveInputHandler();
    EXPECT_TRUE(m_engine->quitRequested());
}

} // namespace

namespace {

TEST_F(LeafStates, TheGameMayCloseWhileTheQuitPromptIsOpen) {
    raise(VelkorEvent::Back);
    ASSERT_NE(QuitPrompt::current(), nullptr);
    // The prompt pointer and the callback count are read through static calls that outlive the
    // engine, so tearing down the scene has to clear them. The fixture has no engine from here on,
    // so no frame may run after this line.
    m_engine.reset(); // the window closed with the question still up
    EXPECT_EQ(QuitPrompt::current(), nullptr);
    EXPECT_EQ(BackStack::callbackCount(), 0);
}

} // namespace
