/*
 * Tests the state tree and the order in which a transition leaves and enters its states. Most
 * tests record events in the fixture's trace and compare the whole list, so a missing, extra or
 * misplaced entry fails. Recording begins at traceEverything(): called after initializeMachine()
 * it leaves the start-up entries out, called before it keeps them. The last argument of
 * goToState() chooses between committing inside the call and waiting until the transition cover
 * hides the screen.
 */
#include "app/AnyGameState.h"
#include "app/AnyMenuState.h"
#include "app/OptionsState.h"
#include "app/EndGameWaitState.h"
#include "app/KeybindState.h"
#include "app/PauseGameState.h"
#include "app/PlayGameState.h"
#include "app/PostGameState.h"
#include "app/PreGameState.h"
#include "app/ResumingGameState.h"
#include "app/StartupPlaceholders.h"
#include "app/TutorialState.h"
#include "engine/core/Log.h"
#include "app/tests/AppFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using StateMachine = AppFixture;

TEST_F(StateMachine, TreeIsBuiltInItsFixedOrder) {
    std::vector<GameStateID> menu;
    for (GameState* s : AllStates::menuStateGroup->substates()) menu.push_back(s->id());
    // ElementsAre compares order as well as content, so a state inserted or moved in a group must
    // be changed here too.
    EXPECT_THAT(menu, ElementsAre(GameStateID::PreGame, GameStateID::Tutorial, GameStateID::PostGame,
                                  GameStateID::Options, GameStateID::KeybindState, GameStateID::DevOptions));
    std::vector<GameStateID> game;
    for (GameState* s : AllStates::gameStateGroup->substates()) game.push_back(s->id());
    EXPECT_THAT(game, ElementsAre(GameStateID::Play, GameStateID::Pause, GameStateID::Resuming,
                                  GameStateID::EndGameWait));
    // Six menu leaves, four game leaves and the two groups themselves.
    EXPECT_EQ(AllStates::states().size(), 12u);
    GameState* pause = AllStates::pauseGameState;
    EXPECT_EQ(pause->getRootState(), AllStates::gameStateGroup);
    // getStateWithParent() looks along the path from the state up to its root for the member whose
    // parent is the argument. For Pause, nullptr gives the root group, the game group gives Pause
    // itself, and the menu group, which is not on the path, gives nullptr.
    EXPECT_EQ(pause->getStateWithParent(nullptr), AllStates::gameStateGroup);
    EXPECT_EQ(pause->getStateWithParent(AllStates::gameStateGroup), pause);
    EXPECT_EQ(pause->getStateWithParent(AllStates::menuStateGroup), nullptr);
    // The resuming state brings its real-time timer object with it.
    ASSERT_NE(AllStates::resumingGameState->resumeDelayTimer(), nullptr);
    // Real time keeps the countdown running even when the game clock is slowed or stopped.
    EXPECT_TRUE(AllStates::resumingGameState->resumeDelayTimer()->ignoreTimeScale);
    EXPECT_NE(engine::findObject("ResumeDelayTimer"), nullptr);
}

TEST_F(StateMachine, BuildingTwiceKeepsTheFirstTree) {
    GameState* pre = AllStates::preGameState;
    // The fixture has built the tree already. A second build must neither replace the states,
    // since pointers to them are held elsewhere, nor append another six to the menu group.
    AllStates::initializeOutsideFieldInitializers();
    EXPECT_EQ(AllStates::preGameState, pre);
    EXPECT_EQ(AllStates::menuStateGroup->substates().size(), 6u);
}

TEST_F(StateMachine, InitializeEntersMenuGroupThenPreGameWithoutBusEvent) {
    // Recording starts before the machine does, so the two start-up entries are caught. The list
    // below holds no "complete", which shows that initializing raises no completion event.
    traceEverything();
    EXPECT_EQ(VelkorGame::Instance(), nullptr); // found on initialize
    initializeMachine();
    EXPECT_THAT(trace, ElementsAre("enter AnyMenuState", "enter PreGame"));
    EXPECT_EQ(leafName(), "PreGame");
    EXPECT_EQ(VelkorGame::Instance()->currentTopTierState(), AllStates::menuStateGroup);
}

TEST_F(StateMachine, MenuToGameExitsOldPathThenEntersNewPathThenCompletes) {
    initializeMachine();
    traceEverything();
    VelkorGame::goToState(AllStates::playGameState, false, true);
    // The old path is left from the leaf upwards and the new one entered from the group downwards;
    // "complete" comes last, when the new leaf is already current.
    EXPECT_THAT(trace, ElementsAre("exit PreGame", "exit AnyMenuState", "enter AnyGameState", "enter Play",
                                   "complete"));
    EXPECT_EQ(leafName(), "Play");
    // A group that has been left forgets its substate, so it does not keep pointing at PreGame.
    EXPECT_EQ(AllStates::menuStateGroup->currentSubstate(), nullptr);
}

TEST_F(StateMachine, GameToMenuExitsDeepestFirst) {
    initializeMachine();
    VelkorGame::goToState(AllStates::playGameState, false, true);
    VelkorGame::goToState(AllStates::pauseGameState, false, true);
    traceEverything();
    VelkorGame::goToState(AllStates::postGameState, true, true);
    // The group was entered through Play, yet Pause is the leaf that exits, because it is the
    // current one. Asking for a reload does not change the order.
    EXPECT_THAT(trace, ElementsAre("exit Pause", "exit AnyGameState", "enter AnyMenuState", "enter PostGame",
                                   "complete"));
}

TEST_F(StateMachine, LeafToLeafFiresNoGroupEvent) {
    initializeMachine();
    VelkorGame::goToState(AllStates::playGameState, false, true);
    traceEverything();
    VelkorGame::goToState(AllStates::pauseGameState, false, true);
    // Both leaves share the game group, so the walk goes no higher than that group and it is
    // neither left nor entered.
    EXPECT_THAT(trace, ElementsAre("exit Play", "enter Pause", "complete"));
    trace.clear();
    VelkorGame::goToState(AllStates::resumingGameState, false, true);
    EXPECT_THAT(trace, ElementsAre("exit Pause", "enter Resuming", "complete"));
    trace.clear();
    // The trace is not cleared between these two moves: the first crosses groups and gives five
    // entries, the second stays in the menu and gives three.
    VelkorGame::goToState(AllStates::preGameState, false, true);
    VelkorGame::goToState(AllStates::optionsState, false, true);
    EXPECT_THAT(trace, ElementsAre("exit Resuming", "exit AnyGameState", "enter AnyMenuState", "enter PreGame",
                                   "complete", "exit PreGame", "enter Options", "complete"));
}

TEST_F(StateMachine, CoveredChangeWaitsUntilTheScreenIsHidden) {
    initializeMachine();
    traceEverything();
    int initiated = 0;
    EventManager::StartListening(VelkorEvent::InitiateStateChange, &initiated, [&] { ++initiated; });
    // With false as the last argument the call only announces the change and stores the target in
    // nextState(). The current leaf stays PreGame and nothing is exited yet.
    VelkorGame::goToState(AllStates::optionsState, false, false);
    EXPECT_EQ(initiated, 1);
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_EQ(VelkorGame::Instance()->nextState(), AllStates::optionsState);
    EXPECT_EQ(leafName(), "PreGame");

    // Raising this event by hand plays the part of the cover having fully hidden the screen, the
    // moment at which the stored change is committed.
    startup::transitionCoverFullHiddenEvent().raise();
    EXPECT_THAT(trace, ElementsAre("exit PreGame", "enter Options", "complete"));
    // Committed once: a later cover does not change state again.
    trace.clear();
    startup::transitionCoverFullHiddenEvent().raise();
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(StateMachine, CoveredChangesRequestedTwiceCommitOnce) {
    initializeMachine();
    traceEverything();
    VelkorGame::goToState(AllStates::optionsState, false, false);
    // The second request replaces the stored target, so Options is not entered at all and a single
    // cover event commits only Tutorial.
    VelkorGame::goToState(AllStates::tutorialState, false, false);
    startup::transitionCoverFullHiddenEvent().raise();
    EXPECT_THAT(trace, ElementsAre("exit PreGame", "enter Tutorial", "complete"));
}

TEST_F(StateMachine, ReloadRaisesLoadTransition) {
    initializeMachine();
    int reloads = 0;
    VelkorGame::loadTransitionEvent.add(&reloads, [&] { ++reloads; });
    VelkorGame::goToState(AllStates::postGameState, false, true);
    EXPECT_EQ(reloads, 0);
    EXPECT_FALSE(VelkorGame::isReloadNeeded());
    // The second argument asks for the reload. It raises loadTransitionEvent once, and
    // isReloadNeeded() still answers true after the change has been committed.
    VelkorGame::goToState(AllStates::preGameState, true, true);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(VelkorGame::isReloadNeeded());
}

TEST_F(StateMachine, ChangeBeforeInitializeEntersTheTargetAlone) {
    traceEverything();
    // initializeMachine() is left out on purpose for this case: no state is current, so there is
    // nothing to exit, and the target is entered without its group and without a "complete".
    VelkorGame::goToState(AllStates::optionsState, false, true);
    EXPECT_THAT(trace, ElementsAre("enter Options"));
}

TEST_F(StateMachine, DuplicateIdIsLoggedAndTheFirstStaysRegistered) {
    engine::log::LogCapture log;
    GameState* first = AllStates::find(GameStateID::PreGame);
    {
        // Constructing a state registers it under its id. PreGame is taken, so the copy is logged
        // and not registered; the inner block destroys it before the remaining checks.
        PreGameState second(AllStates::menuStateGroup);
        EXPECT_TRUE(log.contains("PreGame duplicating"));
        EXPECT_EQ(AllStates::find(GameStateID::PreGame), first);
    }
    // The stray copy going away leaves the first registration alone.
    EXPECT_EQ(AllStates::find(GameStateID::PreGame), first);
    // Still twelve: the copy was not added, and its destruction did not take the first PreGame
    // out.
    EXPECT_EQ(AllStates::states().size(), 12u);
}

TEST_F(StateMachine, TargetOutsideTheWalkedBranchStopsWithAnError) {
    initializeMachine();
    engine::log::LogCapture log;
    // Calls the group directly instead of going through VelkorGame. Play hangs below the game
    // group, so it cannot be reached from the menu group; the walk logs an error and leaves the
    // current leaf as it was.
    AllStates::menuStateGroup->goToState(AllStates::playGameState);
    EXPECT_TRUE(log.contains("is not below"));
    EXPECT_EQ(leafName(), "PreGame");
}
