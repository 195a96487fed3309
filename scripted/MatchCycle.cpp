/*
 * Remembers who won and when, so that the winner banner can be shown with its age. It listens to
 * two states being entered: the end-game wait stores the winner and the time, the pre-game state
 * clears them, and winnerBanner answers from what is stored. The listeners are added once the
 * states exist, at start or when initialization is done, and taken off in onDestroy. In scripted
 * runs the component disables itself and adds none.
 */
#include "scripted/MatchCycle.h"

#include "scripted/MatchSimulator.h"
#include "app/AllStates.h"
#include "app/AnyGameState.h"
#include "app/EndGameWaitState.h"
#include "app/GameInitialization.h"
#include "app/GameState.h"
#include "app/PreGameState.h"
#include "app/VelkorGame.h"
#include "scripted/QuickMatch.h"
#include "match/VictoryCondition.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <string>

BB_REGISTER_COMPONENT(MatchCycle)

namespace {

const GameState* currentState() {
    const VelkorGame* game = VelkorGame::Instance();
    return game ? game->currentState() : nullptr;
}

} // namespace

bool MatchCycle::isWanted() { return !MatchSimulator::requested() && !QuickMatch::requested(); }

bool MatchCycle::inMatch() {
    const VelkorGame* game = VelkorGame::Instance();
    const GameState* top = game ? game->currentTopTierState() : nullptr;
    return top && top->id() == GameStateID::AnyGameState && game->currentState();
}

std::optional<MatchCycle::WinnerBanner> MatchCycle::winnerBanner() const {
    const GameState* state = currentState();
    // A negative time means that no match is decided. The state is checked too, so the banner ends
    // with the wait even before the menus clear the time.
    if (m_decidedAt < 0.0 || !state || state->id() != GameStateID::EndGameWait) {
        return std::nullopt;
    }
    return WinnerBanner{m_winner, static_cast<float>(engine::Time::unscaledTimePrecise() - m_decidedAt)};
}

void MatchCycle::awake() {
    if (!isWanted()) {
        setEnabled(false);
    }
}

void MatchCycle::start() {
    if (!isWanted()) {
        return;
    }
    if (AllStates::isInitialized()) {
        hookStates();
    } else {
        GameInitialization::initializeWhenDone(this, &MatchCycle::hookStates);
    }
}

void MatchCycle::onDestroy() {
    // Initialization may still be pending; its callback must not reach a destroyed component.
    GameInitialization::removeListenerFromInitialization(this, &MatchCycle::hookStates);
    unhookStates();
}

void MatchCycle::hookStates() {
    // Leaving here keeps m_hooked false, so unhookStates has nothing to undo.
    if (!AllStates::endGameWaitState || !AllStates::preGameState) {
        engine::log::error("match cycle: no state tree to follow");
        return;
    }
    AllStates::endGameWaitState->enterStateEvent.add(this, &MatchCycle::onMatchDecided);
    AllStates::preGameState->enterStateEvent.add(this, &MatchCycle::onBackInMenus);
    m_hooked = true;
}

void MatchCycle::unhookStates() {
    if (!m_hooked) {
        return;
    }
    m_hooked = false;
    if (AllStates::endGameWaitState) {
        AllStates::endGameWaitState->enterStateEvent.remove(this, &MatchCycle::onMatchDecided);
    }
    if (AllStates::preGameState) {
        AllStates::preGameState->enterStateEvent.remove(this, &MatchCycle::onBackInMenus);
    }
}

void MatchCycle::onMatchDecided() {
    m_winner = VictoryCondition::winner();
    // Unscaled time, as in winnerBanner, so a changed time scale does not bend the age.
    m_decidedAt = engine::Time::unscaledTimePrecise();
}

void MatchCycle::onBackInMenus() { m_decidedAt = -1.0; }
