#include "app/StateLinks.h"

#include "engine/core/Application.h"

#include <array>
#include <cstddef>

namespace statelinks {
namespace {

// Filled while the program's statics are made, before main; constant after.
TweenOut& tweenOutCall() {
    static TweenOut call = nullptr;
    return call;
}
std::array<void (*)(), 2>& actions() {
    static std::array<void (*)(), 2> calls{};
    return calls;
}
std::array<bool (*)(), 2>& queries() {
    static std::array<bool (*)(), 2> calls{};
    return calls;
}

} // namespace

ProvidedTweenOut::ProvidedTweenOut(TweenOut _call) { tweenOutCall() = _call; }

void tweenOutThen(GameStateID _state, std::function<void()> _then) {
    if (TweenOut call = tweenOutCall()) {
        call(_state, std::move(_then));
    } else if (_then) {
        _then();
    }
}

ProvidedAction::ProvidedAction(Action _action, void (*_call)()) { actions()[static_cast<std::size_t>(_action)] = _call; }

void run(Action _action) {
    if (void (*call)() = actions()[static_cast<std::size_t>(_action)]) {
        call();
        return;
    }
    if (_action == Action::showQuitPrompt) {
        engine::Application::quit();
    }
}

ProvidedQuery::ProvidedQuery(Query _query, bool (*_call)()) { queries()[static_cast<std::size_t>(_query)] = _call; }

bool ask(Query _query) {
    if (bool (*call)() = queries()[static_cast<std::size_t>(_query)]) {
        return call();
    }
    return _query == Query::teamsHoldAPlayer;
}

} // namespace statelinks
