/*
 * Routes calls from the screens' states to whichever subsystem registered for them, or to a plain
 * fallback. Registration fills a slot through a Provided object's constructor, and tweenOutThen,
 * run and ask later call that slot.
 */
#include "app/StateLinks.h"

#include "util/HandIn.h"

#include "engine/core/Application.h"

#include <array>
#include <cstddef>

namespace statelinks {
namespace {

// The callback must still run without an animation, since it can carry the state change; an empty
// one is skipped.
void runAtOnce(GameStateID, std::function<void()> _then) {
    if (_then) {
        _then();
    }
}
void silence() {}
bool yes() { return true; }
bool no() { return false; }

// Filled while the program's statics are made, before main; constant after. In enum order.
constinit HandIn<void(GameStateID, std::function<void()>)> tweenOut{&runAtOnce};
// constinit puts the fallbacks in place before dynamic initialisation, so Provided statics in
// other .cpp files can register in whatever order they are built.
constinit std::array<HandIn<void()>, 2> actions{
    HandIn<void()>{&engine::Application::quit}, // showQuitPrompt
    HandIn<void()>{&silence},                   // playSlamInScreen
};
constinit std::array<HandIn<bool()>, 2> queries{
    HandIn<bool()>{&yes}, // teamsHoldAPlayer
    HandIn<bool()>{&no},  // tutorialBeforePlay
};

} // namespace

ProvidedTweenOut::ProvidedTweenOut(TweenOut _call) { tweenOut.provide(_call); }

void tweenOutThen(GameStateID _state, std::function<void()> _then) { tweenOut.call(_state, std::move(_then)); }

ProvidedAction::ProvidedAction(Action _action, void (*_call)()) {
    actions[static_cast<std::size_t>(_action)].provide(_call);
}

void run(Action _action) { actions[static_cast<std::size_t>(_action)].call(); }

ProvidedQuery::ProvidedQuery(Query _query, bool (*_call)()) {
    queries[static_cast<std::size_t>(_query)].provide(_call);
}

bool ask(Query _query) { return queries[static_cast<std::size_t>(_query)].call(); }

} // namespace statelinks
