/*
 * Builds the two-level tree of app states, owns its nodes and keeps an index of them by id. The
 * nodes belong to one vector of unique_ptr, while the named static fields and the index hold plain
 * pointers to them. Each group is built before its children, because a child is constructed with
 * its parent's pointer. After a shutdown the tree can be built again from the start.
 */
#include "app/AllStates.h"

#include "app/AnyGameState.h"
#include "app/AnyMenuState.h"
#include "app/DevOptionsState.h"
#include "app/EndGameWaitState.h"
#include "app/KeybindState.h"
#include "app/OptionsState.h"
#include "app/PauseGameState.h"
#include "app/PlayGameState.h"
#include "app/PostGameState.h"
#include "app/PreGameState.h"
#include "app/ResumingGameState.h"
#include "app/TutorialState.h"
#include "engine/core/Log.h"

#include <memory>
#include <vector>

namespace {
// The nodes themselves; the named fields point into this.
std::vector<std::unique_ptr<GameState>>& ownedStates() {
    static std::vector<std::unique_ptr<GameState>> owned;
    return owned;
}

// Stores the node before linking it, so it has its owner by the time the parent learns of it. A
// null parent makes a top-level group.
template <class T>
T* buildState(GameState* _parent) {
    auto node = std::make_unique<T>(_parent);
    T* raw = node.get();
    ownedStates().push_back(std::move(node));
    if (_parent) {
        _parent->addSubState(raw);
    }
    return raw;
}
} // namespace

void AllStates::initializeOutsideFieldInitializers() {
    if (s_isInitialized) {
        return;
    }
    menuStateGroup = buildState<AnyMenuState>(nullptr);
    preGameState = buildState<PreGameState>(menuStateGroup);
    tutorialState = buildState<TutorialState>(menuStateGroup);
    postGameState = buildState<PostGameState>(menuStateGroup);
    optionsState = buildState<OptionsState>(menuStateGroup);
    keybindState = buildState<KeybindState>(menuStateGroup);
    devOptionsState = buildState<DevOptionsState>(menuStateGroup);

    gameStateGroup = buildState<AnyGameState>(nullptr);
    playGameState = buildState<PlayGameState>(gameStateGroup);
    pauseGameState = buildState<PauseGameState>(gameStateGroup);
    resumingGameState = buildState<ResumingGameState>(gameStateGroup);
    endGameWaitState = buildState<EndGameWaitState>(gameStateGroup);

    s_isInitialized = true;
}

void AllStates::setEntryState(GameState* _state) {
    s_designatedEntryState = _state;
}

void AllStates::registerState(GameStateID _id, GameState* _state) {
    if (s_states.contains(_id)) {
        engine::log::error(gameStateName(_id) + " duplicating");
        return;
    }
    s_states.emplace(_id, _state);
}

void AllStates::forgetState(GameStateID _id, const GameState* _state) {
    auto it = s_states.find(_id);
    // The pointer is compared too, so a duplicate that registerState turned away cannot remove the
    // first node's entry when it goes.
    if (it != s_states.end() && it->second == _state) {
        s_states.erase(it);
    }
}

GameState* AllStates::find(GameStateID _id) {
    auto it = s_states.find(_id);
    return it == s_states.end() ? nullptr : it->second;
}

void AllStates::shutdown() {
    menuStateGroup = nullptr;
    gameStateGroup = nullptr;
    preGameState = nullptr;
    tutorialState = nullptr;
    postGameState = nullptr;
    optionsState = nullptr;
    keybindState = nullptr;
    devOptionsState = nullptr;
    playGameState = nullptr;
    pauseGameState = nullptr;
    resumingGameState = nullptr;
    endGameWaitState = nullptr;
    // The nodes go before the index is cleared, so one that calls forgetState while being
    // destroyed still finds the map in place.
    ownedStates().clear();
    s_states.clear();
    s_designatedEntryState = nullptr;
    s_isInitialized = false;
}
