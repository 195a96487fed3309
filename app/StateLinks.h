#pragma once
// What the screens' states need from the subsystems above the application frame: the screen's
// exit animation, the quit prompt, a sound, whether the teams hold players, whether the first-run
// tutorial comes first. Each subsystem hands its call in once from its own .cpp:
//   const statelinks::ProvidedTweenOut tweenOutForStates{&VelkorUITween::tweenOutAll};
// Each link is a HandIn slot (util/HandIn.h); without a provider it falls back to the plainest
// behaviour named below.
#include "app/GameStateID.h"

#include <functional>

namespace statelinks {

// Animates the state's screen out, then runs the callback (fallback: runs it at once).
using TweenOut = void (*)(GameStateID, std::function<void()>);
struct ProvidedTweenOut {
    explicit ProvidedTweenOut(TweenOut _call);
};
void tweenOutThen(GameStateID _state, std::function<void()> _then);

enum class Action {
    showQuitPrompt,   // fallback: quit the app
    playSlamInScreen, // fallback: silence
};
struct ProvidedAction {
    ProvidedAction(Action _action, void (*_call)());
};
void run(Action _action);

enum class Query {
    teamsHoldAPlayer,      // fallback: true
    tutorialBeforePlay,    // fallback: false (tutorial check done, go straight to play)
};
struct ProvidedQuery {
    ProvidedQuery(Query _query, bool (*_call)());
};
bool ask(Query _query);

} // namespace statelinks
