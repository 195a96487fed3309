/*
 * Tests the components that tie objects and actions to the current game state. Each test builds
 * its objects by hand, runs one frame so the components start and evaluate, and then moves the
 * machine with goToState(). The moves pass true as the last argument, which commits the change
 * inside the call, so the effects are checked straight after it without another frame.
 */
#include "app/EndGameWaitState.h"
#include "app/KeybindState.h"
#include "app/TutorialState.h"
#include "app/PreGameState.h"
#include "app/HideUIInState.h"
#include "app/OptionsState.h"
#include "app/PauseGameState.h"
#include "app/PlayGameState.h"
#include "app/PostGameState.h"
#include "app/ResumingGameState.h"
#include "app/ShowUIInState.h"
#include "app/TriggerByState.h"
#include "app/tests/AppFixture.h"
#include "util/SceneActions.h"

namespace {
class MatchStartCounter : public engine::Component {
public:
    int fired = 0;
    void fire() { ++fired; }
};
} // namespace
// Makes fire() reachable by its name, which is how the triggers below find it through
// triggerTargets.add(counter, "fire").
BB_SCENE_ACTION(MatchStartCounter, fire)

using StateBound = AppFixture;

TEST_F(StateBound, ShowAndHideFollowTheCurrentLeafFromTheirFirstFrame) {
    initializeMachine();
    engine::GameObject* preGamePanel = engine::createObject("PreGamePanel");
    engine::GameObject* optionsPanel = engine::createObject("OptionsPanel");
    optionsPanel->setActive(false);
    engine::GameObject* badge = engine::createObject("Badge");

    // The three components sit on an object of their own, so destroying it later removes them
    // together while the panels stay alive to be checked.
    engine::GameObject* binder = engine::createObject("Binder");
    auto* showPreGame = binder->addComponent<ShowUIInState>();
    showPreGame->validStates = {GameStateID::PreGame};
    showPreGame->container = preGamePanel;
    auto* showOptions = binder->addComponent<ShowUIInState>();
    // Two valid states here against one for the badge: the step from Options to KeybindState must
    // leave the options panel up and bring the badge back.
    showOptions->validStates = {GameStateID::Options, GameStateID::KeybindState};
    showOptions->container = optionsPanel;
    auto* hideBadge = binder->addComponent<HideUIInState>();
    hideBadge->validStates = {GameStateID::Options};
    hideBadge->container = badge;

    m_engine->runFrame(); // start(): each evaluates once
    EXPECT_TRUE(preGamePanel->activeSelf());
    EXPECT_FALSE(optionsPanel->activeSelf());
    EXPECT_TRUE(badge->activeSelf());

    VelkorGame::goToState(AllStates::optionsState, false, true);
    EXPECT_FALSE(preGamePanel->activeSelf());
    EXPECT_TRUE(optionsPanel->activeSelf());
    EXPECT_FALSE(badge->activeSelf());

    VelkorGame::goToState(AllStates::keybindState, false, true);
    EXPECT_TRUE(optionsPanel->activeSelf());
    EXPECT_TRUE(badge->activeSelf());

    // Gone components stop reacting.
    engine::destroy(binder);
    // A frame runs between the destroy and the next change, so the components are gone by the time
    // PreGame is entered again.
    m_engine->runFrame();
    VelkorGame::goToState(AllStates::preGameState, false, true);
    // The panel was hidden on leaving PreGame, and a live showPreGame would switch it on again
    // here. Staying hidden proves that the component no longer listens.
    EXPECT_FALSE(preGamePanel->activeSelf());
}

TEST_F(StateBound, TriggerByGroupFiresOncePerMatch) {
    initializeMachine();
    engine::GameObject* holder = engine::createObject("MatchStart");
    auto* counter = holder->addComponent<MatchStartCounter>();
    auto* trigger = holder->addComponent<TriggerByState>();
    // A group's id matches every leaf below it, so Play, Pause, Resuming and EndGameWait all count
    // as valid for this trigger.
    trigger->validStates = {GameStateID::AnyGameState};
    trigger->triggerTargets.add(counter, "fire");
    m_engine->runFrame();
    EXPECT_EQ(counter->fired, 0); // started in the menus

    VelkorGame::goToState(AllStates::playGameState, false, true);
    EXPECT_EQ(counter->fired, 1);
    // These four moves stay among the leaves of the game group, so the state remains valid
    // throughout and the count must stay at 1.
    VelkorGame::goToState(AllStates::pauseGameState, false, true);
    VelkorGame::goToState(AllStates::resumingGameState, false, true);
    VelkorGame::goToState(AllStates::playGameState, false, true);
    VelkorGame::goToState(AllStates::endGameWaitState, false, true);
    EXPECT_EQ(counter->fired, 1);
    // PostGame lies in the menu group. Leaving the valid states arms the trigger again, and the
    // next Play counts as a second match.
    VelkorGame::goToState(AllStates::postGameState, false, true);
    VelkorGame::goToState(AllStates::playGameState, true, true);
    EXPECT_EQ(counter->fired, 2);
}

TEST_F(StateBound, TriggerStartedInAValidStateFiresAtOnce) {
    initializeMachine();
    engine::GameObject* holder = engine::createObject("PreGameGreeting");
    auto* counter = holder->addComponent<MatchStartCounter>();
    auto* trigger = holder->addComponent<TriggerByState>();
    // The machine is already in PreGame when the component starts, so the first frame alone must
    // fire it, with no state change.
    trigger->validStates = {GameStateID::PreGame};
    trigger->triggerTargets.add(counter, "fire");
    m_engine->runFrame();
    EXPECT_EQ(counter->fired, 1);
    // A direct call fires again although the state has not changed; the once-per-entry rule holds
    // only for state changes.
    trigger->trigger();
    EXPECT_EQ(counter->fired, 2);
}
