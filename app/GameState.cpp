/*
 * Links states into a tree by raw pointers it does not own and moves the active path through it.
 * goToState walks down from the node it is called on, asks the target which child lies on the way,
 * exits a branch that differs and enters the new one. A null m_currentSubstate tells it that a
 * node on the way has yet to be entered.
 */
#include "app/GameState.h"

#include "app/AllStates.h"
#include "engine/core/Log.h"

GameState::GameState(GameStateID _id, GameState* _parentStateGroup)
    : m_id(_id), m_parentStateGroup(_parentStateGroup) {
    // Runs before the derived part is built, so the overrides of enter and exit cannot be reached
    // through this pointer yet.
    AllStates::registerState(_id, this);
}

GameState::~GameState() {
    AllStates::forgetState(m_id, this);
}

void GameState::addSubState(GameState* _substate) {
    if (!_substate) {
        return;
    }
    m_substates.push_back(_substate);
    _substate->m_parentStateGroup = this;
}

GameState* GameState::getRootState() {
    GameState* node = this;
    while (node->m_parentStateGroup) {
        node = node->m_parentStateGroup;
    }
    return node;
}

GameState* GameState::getStateWithParent(const GameState* _requiredParent) {
    for (GameState* node = this; node; node = node->m_parentStateGroup) {
        if (node->m_parentStateGroup == _requiredParent) {
            return node;
        }
    }
    return nullptr;
}

void GameState::goToState(GameState* _targetState) {
    if (!_targetState) {
        return;
    }
    GameState* current = this;
    while (current->m_id != _targetState->m_id) {
        if (!current->m_currentSubstate) {
            current->enter(); // entered on the way down
        }
        // With current a root R and a target T in group M below R, this gives M on the first pass
        // and T on the second.
        GameState* onPath = _targetState->getStateWithParent(current);
        if (!onPath) {
            // The target does not lie below this node: a caller error; stop rather than walk off.
            engine::log::error("state " + gameStateName(_targetState->m_id) + " is not below " +
                               gameStateName(current->m_id));
            return;
        }
        if (GameState* active = current->m_currentSubstate) {
            if (active->m_id == onPath->m_id) {
                current = active; // already on the path: nothing exits or enters
                continue;
            }
            active->exit();
        }
        // Set before the new node enters, so handlers of its enter event already find it as the
        // active child.
        current->m_currentSubstate = onPath;
        current = onPath;
    }
    current->enter();
}

void GameState::enter() {
    if (!enterStateEvent.empty()) {
        enterStateEvent.raise();
    }
}

void GameState::exit() {
    if (m_currentSubstate) {
        GameState* active = m_currentSubstate;
        active->exit();
        // Cleared after the child has exited; the null makes the next goToState through this node
        // enter it again.
        m_currentSubstate = nullptr;
    }
    if (!exitStateEvent.empty()) {
        exitStateEvent.raise();
    }
}
