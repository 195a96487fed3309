#include "scripted/MatchCycle.h"

#include "scripted/MatchSimulator.h"
#include "scripted/SeatPlan.h"
#include "app/AllStates.h"
#include "app/AnyGameState.h"
#include "app/AnyMenuState.h"
#include "app/EventManager.h"
#include "app/EndGameWaitState.h"
#include "app/GameInitialization.h"
#include "app/GameState.h"
#include "app/PlayGameState.h"
#include "app/PreGameState.h"
#include "app/VelkorGame.h"
#include "match/Player.h"
#include "scripted/QuickMatch.h"
#include "match/Team.h"
#include "match/Teams.h"
#include "match/VictoryCondition.h"

#include "engine/core/Application.h"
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

int liveCount(TeamID _team) {
    const Team* team = Teams::get(_team);
    if (!team) {
        return 0;
    }
    int n = 0;
    for (const Player* p : team->players()) {
        n += p && !p->gameObject().isDestroyPending() ? 1 : 0;
    }
    return n;
}

} // namespace

bool MatchCycle::isWanted() { return !MatchSimulator::requested() && !QuickMatch::requested(); }

bool MatchCycle::isGameReady() { return QuickMatch::isGameReady(); }

bool MatchCycle::onSeatScreen() {
    const GameState* state = currentState();
    return state && state->id() == GameStateID::PreGame;
}

bool MatchCycle::inMatch() {
    const VelkorGame* game = VelkorGame::Instance();
    const GameState* top = game ? game->currentTopTierState() : nullptr;
    return top && top->id() == GameStateID::AnyGameState && game->currentState();
}

Player* MatchCycle::playerInSeat(int _seat) {
    for (TeamID id : {TeamID::red, TeamID::blue}) {
        const Team* team = Teams::get(id);
        if (!team) {
            continue;
        }
        for (Player* p : team->players()) {
            if (p && p->playerIndex() == _seat && !p->gameObject().isDestroyPending()) {
                return p;
            }
        }
    }
    return nullptr;
}

bool MatchCycle::anyoneJoined() { return liveCount(TeamID::red) + liveCount(TeamID::blue) > 0; }

int MatchCycle::seatForComputerOpponent() {
    const int red = liveCount(TeamID::red);
    const int blue = liveCount(TeamID::blue);
    if (red > 0 && blue == 0) {
        return 1; // blue's first seat
    }
    if (blue > 0 && red == 0) {
        return 0; // red's first seat
    }
    return -1;
}

bool MatchCycle::startMatch() {
    if (!onSeatScreen() || !isGameReady() || !anyoneJoined() || !AllStates::playGameState) {
        return false;
    }
    if (const int seat = seatForComputerOpponent(); seat >= 0) {
        if (Player* computer = joinSeat(seat, SeatKind::ai)) {
            m_computerOpponents.emplace_back(computer);
            engine::log::info("kick-off: a computer player takes seat " + std::to_string(seat));
        }
    }
    // Play as the seat screen raises it, so the first-run tutorial can come first.
    if (EventManager::listenerCount(VelkorEvent::Play) > 0) {
        EventManager::TriggerEvent(VelkorEvent::Play);
    } else {
        kickOff();
    }
    return true;
}

void MatchCycle::leaveMatch() {
    if (inMatch() && AllStates::preGameState) {
        VelkorGame::goToState(AllStates::preGameState, false, true);
    }
}

std::optional<MatchCycle::WinnerBanner> MatchCycle::winnerBanner() const {
    const GameState* state = currentState();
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
    GameInitialization::removeListenerFromInitialization(this, &MatchCycle::hookStates);
    unhookStates();
}

void MatchCycle::hookStates() {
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
    m_decidedAt = engine::Time::unscaledTimePrecise();
}

void MatchCycle::onBackInMenus() {
    m_decidedAt = -1.0;
    for (const engine::Ref<Player>& ref : m_computerOpponents) {
        // A person who took the seat over during the match stays seated.
        if (Player* computer = ref.get(); computer && computer->aiControlled()) {
            computer->destroy();
        }
    }
    m_computerOpponents.clear();
    // The match took the characters away; the people still seated get theirs back on the pitch.
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        if (Player* p = playerInSeat(seat)) {
            p->createCharacter();
        }
    }
}
