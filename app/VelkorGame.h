#pragma once
// The scene component that owns the active top-tier state and performs every state change.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class GameState;

class VelkorGame : public engine::Component {
public:
    // Raised by a change requested with reload (the post-game exits). Nothing listens yet.
    static inline engine::Event<> loadTransitionEvent;

    // The single VelkorGame, or nullptr.
    static VelkorGame* Instance();
    // Finds the VelkorGame if none is stored, then enters the entry state (no bus event).
    static void initialize();
    // Makes the entry state's group the top tier and walks into the entry state.
    void initializeInstance();

    // The deepest active node; nullptr before initialization.
    GameState* currentState() const;
    // Writing the current state sets the top-tier state.
    void setCurrentState(GameState* _state) { m_currentTopTierState = _state; }
    GameState* currentTopTierState() const { return m_currentTopTierState; }
    // Target of the pending or last change.
    GameState* nextState() const { return m_nextState; }
    void setNextState(GameState* _state) { m_nextState = _state; }
    static bool isReloadNeeded() { return s_isReloadNeeded; }

    // The only way the game changes state. With _skipTransition the change is complete when
    // this returns; otherwise it waits for the transition cover to hide the screen.
    static void goToState(GameState* _state, bool _reloadGame, bool _skipTransition);
    // Commits the change once the transition cover is fully hidden (subscribed once).
    static void waitForNextState();
    // Exits the old path, enters the new one, then raises StateChangeComplete.
    static void commitStateChange();

    void debugUpdateLabel() {}
    // A debug label in the scene; nothing writes to it.
    engine::Ref<engine::GameObject> debugLabel;

    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

private:
    GameState* m_currentTopTierState = nullptr;
    GameState* m_nextState = nullptr;

    static inline bool s_isReloadNeeded = false;
    static inline engine::Ref<VelkorGame> s_instance;
};
