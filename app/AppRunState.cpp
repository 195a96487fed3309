// The application frame's per-run state: state tree, start-up records and flags, splash flag,
// pending state change.
#include "app/AllStates.h"
#include "app/AppSuspension.h"
#include "app/BackStack.h"
#include "app/CommandWatch.h"
#include "app/EndGameWaitState.h"
#include "app/GameInitialization.h"
#include "app/InitSceneLoader.h"
#include "app/PlayGameState.h"
#include "app/StartupPlaceholders.h"
#include "app/VelkorGame.h"
#include "util/RunState.h"

namespace {
// The table names the app layer's static state, and the function after it puts the start-up,
// splash, back key, suspension and watch parts back to their starting values. A field, handle or
// setEachRun row passes a name alone, while an event row also passes the event object itself.
// EndGameWaitState's timer and the stored EventManager are listed but have no call of their own in
// that function.
const RunState::Owner appRunState{
    "app",
    {
        RunState::field("AllStates::menuStateGroup"),
        RunState::field("AllStates::gameStateGroup"),
        RunState::field("AllStates::preGameState"),
        RunState::field("AllStates::tutorialState"),
        RunState::field("AllStates::postGameState"),
        RunState::field("AllStates::optionsState"),
        RunState::field("AllStates::keybindState"),
        RunState::field("AllStates::devOptionsState"),
        RunState::field("AllStates::playGameState"),
        RunState::field("AllStates::pauseGameState"),
        RunState::field("AllStates::resumingGameState"),
        RunState::field("AllStates::endGameWaitState"),
        RunState::field("AllStates::s_states"),
        RunState::field("AllStates::s_isInitialized"),
        RunState::field("AllStates::s_designatedEntryState"),
        RunState::event("AppSuspension::suspendingAppEvent", AppSuspension::suspendingAppEvent),
        RunState::event("AppSuspension::resumingAppEvent", AppSuspension::resumingAppEvent),
        RunState::event("BackStack::onPressEvent", BackStack::onPressEvent),
        RunState::event("BackStack::outOfCallbacksEvent", BackStack::outOfCallbacksEvent),
        RunState::handle("BackStack::s_myInstance"),
        RunState::field("BackStack::s_callbackStack"),
        RunState::handle("EndGameWaitState::deathDelayTimer"),
        RunState::handle("EventManager::s_eventManager"),
        RunState::field("CommandWatch::s_watch"),
        RunState::field("GameInitialization::gameStartCountData"),
        RunState::field("GameInitialization::tutorialCompletionData"),
        RunState::field("GameInitialization::initializationQueue"),
        RunState::event("GameInitialization::initializationCompleteEvent",
                        GameInitialization::initializationCompleteEvent),
        RunState::field("GameInitialization::s_isInitialized"),
        RunState::field("GameInitialization::s_completionRaised"),
        RunState::event("InitSceneLoader::splashRemovedEvent", InitSceneLoader::splashRemovedEvent),
        RunState::field("InitSceneLoader::s_isSplashShown"),
        RunState::setEachRun("PlayGameState::ignoreAppSuspension"),
        RunState::event("VelkorGame::loadTransitionEvent", VelkorGame::loadTransitionEvent),
        RunState::setEachRun("VelkorGame::s_isReloadNeeded"),
        RunState::handle("VelkorGame::s_instance"),
        RunState::event("startup::transitionCoverFullHiddenEvent", startup::transitionCoverFullHiddenEvent()),
    },
    [] {
        // The state tree is shut down first, while the listener lists and the callback stack
        // cleared below still exist.
        AllStates::shutdown();
        // Drops the start-up records and lowers both start-up flags. With s_isInitialized still
        // true, the next run's GameInitialization would take itself for a duplicate, destroy its
        // object and skip the whole sequence.
        GameInitialization::resetForNewRun();
        InitSceneLoader::resetForNewRun();
        // A callback left on the static stack would still count as an open element, so the pad's B
        // would act as back and the next press would call into the previous run.
        BackStack::resetForNewRun();
        AppSuspension::resetForNewRun();
        // Clears the watch whoever installed it, unlike uninstall, which needs the matching
        // pointer. The watch is not owned, so it is only forgotten here, not deleted.
        CommandWatch::install(nullptr);
    }};
} // namespace
