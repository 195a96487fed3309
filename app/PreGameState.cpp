/*
 * Routes the requests made on the pre-game state to the other states. The handlers are subscribed
 * in enter and removed in exit, so each event counts only while this state is active. Tutorial,
 * options and developer options go through tweenOutThenGoTo, play picks its target late, and back
 * stays here and opens the quit prompt.
 */
#include "app/PreGameState.h"

#include "app/AllStates.h"
#include "app/DevOptionsState.h"
#include "app/OptionsState.h"
#include "app/PlayGameState.h"
#include "app/TutorialState.h"
#include "app/EventManager.h"
#include "app/StateExits.h"
#include "app/StateLinks.h"

PreGameState::PreGameState(GameState* _parentStateGroup) : GameState(GameStateID::PreGame, _parentStateGroup) {}

void PreGameState::enter() {
    EventManager::StartListening(VelkorEvent::Play, this, &PreGameState::onPlay);
    EventManager::StartListening(VelkorEvent::Tutorial, this, &PreGameState::onTutorial);
    EventManager::StartListening(VelkorEvent::Back, this, &PreGameState::onBack);
    EventManager::StartListening(VelkorEvent::Options, this, &PreGameState::onOptions);
    EventManager::StartListening(VelkorEvent::Forward, this, &PreGameState::onForward);
    GameState::enter();
}

void PreGameState::exit() {
    // Each StartListening in enter needs its partner here. PostGameState also listens to Play, so
    // a leftover onPlay would run beside its handler.
    EventManager::StopListening(VelkorEvent::Play, this, &PreGameState::onPlay);
    EventManager::StopListening(VelkorEvent::Tutorial, this, &PreGameState::onTutorial);
    EventManager::StopListening(VelkorEvent::Back, this, &PreGameState::onBack);
    EventManager::StopListening(VelkorEvent::Options, this, &PreGameState::onOptions);
    EventManager::StopListening(VelkorEvent::Forward, this, &PreGameState::onForward);
    GameState::exit();
}

void PreGameState::onPlay() {
    // A refused start leaves the state and its listeners untouched, so play can be requested
    // again.
    if (!statelinks::ask(statelinks::Query::teamsHoldAPlayer)) {
        return;
    }
    statelinks::tweenOutThen(GameStateID::PreGame, [] {
        // The callback is meant to run after the tween-out. Another request may have changed the
        // state by then, and going on would pull the player out of it.
        if (!isCurrentState(GameStateID::PreGame)) {
            return;
        }
        const bool tutorialFirst = statelinks::ask(statelinks::Query::tutorialBeforePlay);
        // The two state types are unrelated pointer types to the conditional operator, so both are
        // cast to their common base.
        goToStateNow(tutorialFirst ? static_cast<GameState*>(AllStates::tutorialState)
                                   : static_cast<GameState*>(AllStates::playGameState));
    });
}

void PreGameState::onTutorial() {
    tweenOutThenGoTo(GameStateID::PreGame, AllStates::tutorialState);
}

void PreGameState::onBack() { statelinks::run(statelinks::Action::showQuitPrompt); }

void PreGameState::onOptions() {
    tweenOutThenGoTo(GameStateID::PreGame, AllStates::optionsState);
}

void PreGameState::onForward() {
    tweenOutThenGoTo(GameStateID::PreGame, AllStates::devOptionsState);
}
