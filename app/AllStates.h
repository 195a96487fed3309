#pragma once
// Builds the app-state tree once and holds every node for the life of the process.
//
//   menuStateGroup: preGameState, tutorialState, postGameState, optionsState, keybindState,
//                   devOptionsState
//   gameStateGroup: playGameState, pauseGameState, resumingGameState, endGameWaitState
#include "app/GameStateID.h"

#include <map>

class GameState;
class AnyMenuState;
class AnyGameState;
class PreGameState;
class TutorialState;
class PostGameState;
class OptionsState;
class KeybindState;
class DevOptionsState;
class PlayGameState;
class PauseGameState;
class ResumingGameState;
class EndGameWaitState;

class AllStates {
public:
    AllStates() = delete;

    static inline AnyMenuState* menuStateGroup = nullptr;
    static inline AnyGameState* gameStateGroup = nullptr;
    static inline PreGameState* preGameState = nullptr;
    static inline TutorialState* tutorialState = nullptr;
    static inline PostGameState* postGameState = nullptr;
    static inline OptionsState* optionsState = nullptr;
    static inline KeybindState* keybindState = nullptr;
    static inline DevOptionsState* devOptionsState = nullptr;
    static inline PlayGameState* playGameState = nullptr;
    static inline PauseGameState* pauseGameState = nullptr;
    static inline ResumingGameState* resumingGameState = nullptr;
    static inline EndGameWaitState* endGameWaitState = nullptr;

    // Builds the tree in its fixed order; does nothing once built. Needs a loaded scene (the
    // resuming state makes its timer object).
    static void initializeOutsideFieldInitializers();
    static bool isInitialized() { return s_isInitialized; }

    // The state that VelkorGame::initialize enters first; start-up sets the pre-game state.
    static void setEntryState(GameState* _state);
    static GameState* designatedEntryState() { return s_designatedEntryState; }
    static void setDesignatedEntryState(GameState* _state) { s_designatedEntryState = _state; }

    // Every node by id. A second node with an id already taken is logged ("<Id> duplicating")
    // and not stored; the first keeps the id.
    static void registerState(GameStateID _id, GameState* _state);
    static const std::map<GameStateID, GameState*>& states() { return s_states; }
    // Drops the registration of a node that goes away (only if it is the registered one).
    static void forgetState(GameStateID _id, const GameState* _state);
    // The node with the id, or nullptr.
    static GameState* find(GameStateID _id);

    // Drops the tree and forgets every node, so a fresh engine (a test, a second boot in one
    // process) can build it again. The game itself never calls it.
    static void shutdown();

private:
    static inline std::map<GameStateID, GameState*> s_states;
    static inline bool s_isInitialized = false;
    static inline GameState* s_designatedEntryState = nullptr;
};
