/*
 * Holds the active top-tier state and moves the game from one state to another. A change is
 * recorded as a target plus a reload flag, then committed at once or when the transition cover
 * reports the screen hidden. Target and flag are single slots, so a newer request overwrites an
 * unfinished one. The active leaf is not stored but found by following substates down from the top
 * tier.
 */
#include "app/VelkorGame.h"

#include "app/AllStates.h"
#include "app/EventManager.h"
#include "app/GameState.h"
#include "app/StartupPlaceholders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"

BB_REGISTER_COMPONENT(VelkorGame)

namespace {
// Identity of commitStateChange on the transition cover's event.
const char commitKey = 0;
} // namespace

VelkorGame* VelkorGame::Instance() {
    return s_instance.get();
}

void VelkorGame::initialize() {
    if (!s_instance) {
        s_instance = engine::findObjectOfType<VelkorGame>();
    }
    if (VelkorGame* game = s_instance.get()) {
        game->initializeInstance();
    } else {
        engine::log::error("No active VelkorGame in the scene");
    }
}

void VelkorGame::initializeInstance() {
    GameState* entry = AllStates::designatedEntryState();
    // The entry state is entered through its group, so without a parent nothing is entered and the
    // current state is left as it was.
    if (!entry || !entry->parentStateGroup()) {
        engine::log::error("The entry state must lie directly below a top-tier group");
        return;
    }
    m_currentTopTierState = entry->parentStateGroup();
    m_currentTopTierState->goToState(entry);
}

GameState* VelkorGame::currentState() const {
    GameState* node = m_currentTopTierState;
    if (!node) {
        return nullptr;
    }
    while (node->currentSubstate()) {
        node = node->currentSubstate();
    }
    return node;
}

void VelkorGame::goToState(GameState* _state, bool _reloadGame, bool _skipTransition) {
    VelkorGame* game = Instance();
    if (!game) {
        game = engine::findObjectOfType<VelkorGame>();
        s_instance = game;
    }
    if (!game || !_state) {
        engine::log::error("State change without a VelkorGame or a target state");
        return;
    }
    if (!game->currentState()) {
        // Nothing entered yet: enter the target alone, no group and no bus event.
        game->m_currentTopTierState = _state;
        game->currentState()->goToState(_state);
        return;
    }
    // Both values are set before the branch because commitStateChange takes no arguments and reads
    // them from here.
    game->m_nextState = _state;
    s_isReloadNeeded = _reloadGame;
    if (_skipTransition) {
        commitStateChange();
        return;
    }
    // Subscribe before raising the event, so a cover that finishes during the event is not missed.
    waitForNextState();
    EventManager::TriggerEvent(VelkorEvent::InitiateStateChange);
}

void VelkorGame::waitForNextState() {
    engine::Event<>& hidden = startup::transitionCoverFullHiddenEvent();
    // Removing first keeps a single subscription when a second request arrives before the cover is
    // full.
    hidden.remove(&commitKey);
    hidden.add(&commitKey, [] { commitStateChange(); });
}

void VelkorGame::commitStateChange() {
    if (s_isReloadNeeded && !loadTransitionEvent.empty()) {
        loadTransitionEvent.raise();
    }
    // Also needed on the immediate path: a covered change still waiting would otherwise commit
    // again when the cover fills.
    startup::transitionCoverFullHiddenEvent().remove(&commitKey);
    VelkorGame* game = Instance();
    if (!game || !game->m_nextState) {
        engine::log::error("No pending state change to commit");
        return;
    }
    GameState* topTier = game->m_nextState->getStateWithParent(nullptr);
    if (!game->m_currentTopTierState) {
        game->m_currentTopTierState = topTier;
    } else if (topTier->id() != game->m_currentTopTierState->id()) {
        // The old top tier exits only when the new one differs; within the same one, goToState
        // below handles the move.
        game->m_currentTopTierState->exit();
        game->m_currentTopTierState = topTier;
    }
    game->m_currentTopTierState->goToState(game->m_nextState);
    // Raised last, so listeners that ask for the current state see the new one.
    EventManager::TriggerEvent(VelkorEvent::StateChangeComplete);
}

void VelkorGame::onDestroy() {
    // Destroying a duplicate must not clear the stored instance.
    if (s_instance.get() == this) {
        s_instance.reset();
    }
}

void VelkorGame::describe(engine::FieldVisitor& f) {
    f.field("debugLabel", debugLabel);
}
