#pragma once
// A node of the app-state tree: a top-tier group (menus, match) or a leaf screen below one.
//
// The tree is built once by AllStates and lives for the whole process. A change of state walks
// the tree: the old path exits deepest first, the new path enters top down.
#include "app/GameStateID.h"
#include "engine/core/Event.h"

#include <vector>

class GameState {
public:
    // Registers the node with AllStates; attaching it to the parent is AllStates' job
    // (addSubState).
    GameState(GameStateID _id, GameState* _parentStateGroup);
    // Forgets the node's registration if it holds one.
    virtual ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    engine::Event<> enterStateEvent;
    engine::Event<> exitStateEvent;

    GameStateID id() const { return m_id; }
    GameState* parentStateGroup() const { return m_parentStateGroup; }
    const std::vector<GameState*>& substates() const { return m_substates; }
    GameState* currentSubstate() const { return m_currentSubstate; }

    // Appends the child and makes this node its parent.
    void addSubState(GameState* _substate);
    // The top of this node's tree (the node whose parent is none).
    GameState* getRootState();
    // Walking up from this node (included): the first node whose parent is _requiredParent;
    // nullptr when none matches. With nullptr it gives the root.
    GameState* getStateWithParent(const GameState* _requiredParent);
    // Moves the active path below this node to _targetState, which is this node or lies below
    // it. Nodes are compared by id.
    void goToState(GameState* _targetState);

    // Base: raise enterStateEvent.
    virtual void enter();
    // Base: exit the active substate (deepest first) and forget it, then raise exitStateEvent.
    virtual void exit();

private:
    GameStateID m_id;
    GameState* m_parentStateGroup = nullptr;
    std::vector<GameState*> m_substates;
    GameState* m_currentSubstate = nullptr;
};
